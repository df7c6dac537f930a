#pragma once
// What a drag from the desktop carries, as the program may take it: local files only, byte for
// byte, and only ever read. Anything else (a web or FTP address, text, a folder) is no file.
#include <QMimeData>
#include <QtCore/qnamespace.h>
#include <string>
#include <vector>

// The paths of the local files a drag carries, in its order; none unless every item is one.
std::vector<std::string> DroppedLocalFiles(const QMimeData* data);

// What the source is told was done: the files are only read, so never "moved", which a source
// answers by deleting its file. IgnoreAction (refused) when moving is all it offers.
Qt::DropAction ReadingAction(Qt::DropActions offered);
