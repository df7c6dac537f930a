#pragma once
// A picture kept in several sizes of one design, so that a screen at 1.25×, 1.5× or 2× gets the
// design drawn at its size instead of a small picture scaled up: a resource folder whose every
// file is that picture at one size (":/glyphs/door/16.png", ":/glyphs/door/32.png", …).
#include <QIcon>
#include <QImage>
#include <string>
#include <vector>

// Every size in `folder`, smallest first; empty when the folder holds no picture.
std::vector<QImage> ReadPictureSizes(const std::string& folder);

// The sizes as one icon, each read only when it is first drawn; null when there are none.
QIcon IconInSizes(const std::string& folder);
