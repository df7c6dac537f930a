#pragma once
// Files dragged from the desktop onto a control: the one place a drag's data is read. Only local
// files are taken; anything else (a web or FTP address, text, a folder) is refused with the "no drop"
// cursor, so a drop never leads to the network. The files are only read: the source is told they
// were copied (or linked), never moved.
#include "platform/com/DroppedFiles.h"
#include <functional>
#include <string>
#include <vector>

class QWidget;

// The dropped files' paths, byte for byte as the file system has them, in the order given; never empty.
using TDropFilesEvent = std::function<void(const std::vector<std::string>& files)>;

// What becomes of the files a drag carries at one of its steps; at LetGo, whoever has a use for
// them takes them.
using TDropFilesAnswer = std::function<DropUse(const std::vector<std::string>& files, DropStep step)>;

// Makes `widget` (and the part of it that scrolls, if any) take drags of local files, each step
// answered by `answer`.
void AcceptFileDrops(QWidget* widget, TDropFilesAnswer answer);
