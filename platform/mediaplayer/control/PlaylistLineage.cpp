/*
 * Keeps each expanded playlist as a range of entry ids linked to its parent, so an entry's
 * ancestry is found by walking up that chain.
 */
#include "platform/mediaplayer/control/PlaylistLineage.h"

namespace mediaplayer {

void PlaylistLineage::Forget()
{
    playlists_.clear();
    listed_.clear();
}

void PlaylistLineage::Expanded(int64_t entry, const std::string& path, int64_t first, int count)
{
    if (count <= 0)
        return;
    playlists_.push_back({path, PlaylistOf(entry)});
    listed_[first] = {count, int(playlists_.size()) - 1};
}

PlaylistLineage::Origin PlaylistLineage::Of(int64_t entry, const std::string& path) const
{
    Origin origin;
    for (int p = PlaylistOf(entry); p >= 0; p = playlists_[p].parent) {
        origin.chosen = false;
        ++origin.depth;
        origin.listedByItself = origin.listedByItself || playlists_[p].path == path;
    }
    return origin;
}

int PlaylistLineage::PlaylistOf(int64_t entry) const
{
    // With ranges 5..7 and 10..11, entry 8 lands on the range starting at 5, but 8 < 5 + 3 fails,
    // so it counts as chosen.
    auto it = listed_.upper_bound(entry);
    if (it == listed_.begin())
        return -1;
    --it;
    return entry < it->first + it->second.count ? it->second.playlist : -1;
}

} // namespace mediaplayer
