#pragma once
// A path's bytes as text a reader can read. Each part between slashes that is UTF-8 reads as UTF-8;
// one that is not is read as Windows-1251, the code page of old Cyrillic archives and shares, and a
// byte that code page leaves undefined (0x98) shows as "\x98". Only for showing: the bytes stay as
// they are wherever the file is opened.
#include <QString>
#include <string_view>

QString FileNameText(std::string_view bytes);
