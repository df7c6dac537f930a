#pragma once
// Files dragged from the desktop onto a control. Only local files are taken; anything else (a web or
// FTP address, text) is refused with the "no drop" cursor, so a drop never leads to the network. The
// files are only read: the source is told they were copied (or linked), never moved.
#include <functional>
#include <string>
#include <vector>

class QWidget;

// The dropped files' paths, byte for byte as the file system has them, in the order given; never empty.
using TDropFilesEvent = std::function<void(const std::vector<std::string>& files)>;

// Makes `widget` (and the part of it that scrolls, if any) take drops of local files for `dropped`.
void AcceptFileDrops(QWidget* widget, TDropFilesEvent dropped);
