#pragma once
// A file's decoders, buffers and frames are freed among longer-lived blocks, where the C library's
// allocator keeps their pages: the process grew with every file opened. Call as each file ends;
// a few ms.
namespace mediaplayer {

void GiveFreedPagesBack();

} // namespace mediaplayer
