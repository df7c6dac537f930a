#include "platform/mediaplayer/engine/HeapTrim.h"
#include <malloc.h>

namespace mediaplayer {

void GiveFreedPagesBack()
{
    malloc_trim(0);
}

} // namespace mediaplayer
