#pragma once
// Which playlists an engine playlist entry came from. The engine replaces a playlist (or folder) by
// the entries it lists and goes on with the first; it keeps no record of where an entry came from,
// so a playlist naming itself is read again without end.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace mediaplayer {

class PlaylistLineage {
public:
    struct Origin {
        bool chosen = true;         // opened by the user, not listed by a playlist
        int depth = 0;              // playlists around it
        bool listedByItself = false; // `path` is one of those playlists
    };

    // A file chosen by the user starts afresh.
    void Forget();
    // `entry`, whose canonical path is `path`, was a playlist: it lists the entries first .. first + count - 1.
    void Expanded(int64_t entry, const std::string& path, int64_t first, int count);
    // Where `entry`, whose canonical path is `path`, came from.
    Origin Of(int64_t entry, const std::string& path) const;
    bool Chosen(int64_t entry) const { return PlaylistOf(entry) < 0; }

private:
    struct Playlist {
        std::string path;
        int parent; // -1: chosen by the user
    };
    struct Listed {
        int64_t count;
        int playlist;
    };
    int PlaylistOf(int64_t entry) const; // -1: chosen by the user

    std::vector<Playlist> playlists_;
    std::map<int64_t, Listed> listed_; // by the first entry's id
};

} // namespace mediaplayer
