#pragma once
// The engine's names, each spelled once: what the rooms above and the tests read, set and watch,
// the commands they post and the hooks they wait in. A misspelt name is then a compile error, not
// a property the engine quietly refuses or never reports.
#include <string>

namespace mediaplayer {

// Properties; the options the engine is started with are properties of the same name.
namespace property {
// Playback.
inline constexpr char kPause[] = "pause";
inline constexpr char kIdleActive[] = "idle-active";
inline constexpr char kEofReached[] = "eof-reached";
inline constexpr char kKeepOpen[] = "keep-open";
inline constexpr char kResetOnNextFile[] = "reset-on-next-file"; // options backed up as each file starts, restored as it ends
inline constexpr char kSeekable[] = "seekable";
inline constexpr char kTimePos[] = "time-pos";
inline constexpr char kPlaybackTime[] = "playback-time";
inline constexpr char kTimeRemaining[] = "time-remaining";
inline constexpr char kFrameDropCount[] = "frame-drop-count";
inline constexpr char kDuration[] = "duration";
inline constexpr char kSpeed[] = "speed";
inline constexpr char kVolume[] = "volume";
inline constexpr char kMute[] = "mute";
inline constexpr char kFullScreen[] = "fullscreen";
inline constexpr char kStart[] = "start";
inline constexpr char kLoopFile[] = "loop-file";
// What is loaded.
inline constexpr char kPath[] = "path";
inline constexpr char kFileSize[] = "file-size"; // bytes, of the open file as it stands now
inline constexpr char kPlaylistCount[] = "playlist-count";
inline constexpr char kMediaTitle[] = "media-title";
inline constexpr char kForceMediaTitle[] = "force-media-title";
inline constexpr char kTrackList[] = "track-list"; // each track: track-list/N/type, demux-w, ...
inline constexpr char kTrackCount[] = "track-list/count";
inline constexpr char kChapter[] = "chapter"; // the current one's index, -1 before the first
inline constexpr char kChapterList[] = "chapter-list"; // each chapter: chapter-list/N/title, time
inline constexpr char kChapterCount[] = "chapter-list/count";
inline constexpr char kFirstChapterTime[] = "chapter-list/0/time";
inline constexpr char kArtist[] = "metadata/by-key/artist";
inline constexpr char kAlbum[] = "metadata/by-key/album";
inline constexpr char kAlbumArtist[] = "metadata/by-key/album_artist";
inline constexpr char kTrackTag[] = "metadata/by-key/track";
inline constexpr char kVideoSelected[] = "current-tracks/video/selected";
inline constexpr char kVideoIsImage[] = "current-tracks/video/image";
inline constexpr char kVideoFile[] = "current-tracks/video/external-filename";
inline constexpr char kSubtitleFile[] = "current-tracks/sub/external-filename";
inline constexpr char kSubText[] = "sub-text";
// Set once an output has opened for a decoded frame or sample.
inline constexpr char kVideoOutWidth[] = "video-out-params/w";
inline constexpr char kAudioOutRate[] = "audio-out-params/samplerate";
// Files the engine opens beside the one asked for.
inline constexpr char kSubAuto[] = "sub-auto";
inline constexpr char kSubFiles[] = "sub-files"; // external subtitles loaded with the file
inline constexpr char kAudioFileAuto[] = "audio-file-auto";
inline constexpr char kCoverArtAuto[] = "cover-art-auto";
inline constexpr char kOrderedChapters[] = "ordered-chapters";
// Video and drawing.
inline constexpr char kVid[] = "vid";
inline constexpr char kAid[] = "aid";
inline constexpr char kVo[] = "vo";
inline constexpr char kAo[] = "ao";
inline constexpr char kLogFile[] = "log-file";
inline constexpr char kForceWindow[] = "force-window";
inline constexpr char kKeepAspect[] = "keepaspect";
inline constexpr char kHwdec[] = "hwdec";
inline constexpr char kHwdecInterop[] = "gpu-hwdec-interop";
inline constexpr char kVideoFilters[] = "vf";
inline constexpr char kVideoTimingOffset[] = "video-timing-offset";
inline constexpr char kScalerThreads[] = "zimg-threads"; // slices of each frame drawn into memory
inline constexpr char kAudioFallbackToNull[] = "audio-fallback-to-null";
// The on-screen controller and subtitles.
inline constexpr char kOsc[] = "osc";
inline constexpr char kScriptOptions[] = "script-opts";
inline constexpr char kSubUseMargins[] = "sub-use-margins";
// Screenshots.
inline constexpr char kScreenshotDirectory[] = "screenshot-directory";
inline constexpr char kScreenshotTemplate[] = "screenshot-template";
// What the engine reads and runs of its own accord.
inline constexpr char kConfig[] = "config";
inline constexpr char kLoadScripts[] = "load-scripts";
inline constexpr char kYtdl[] = "ytdl";
inline constexpr char kLoadUnsafePlaylists[] = "load-unsafe-playlists";
inline constexpr char kStreamLavfOptions[] = "stream-lavf-o";
inline constexpr char kDemuxerLavfOptions[] = "demuxer-lavf-o";
inline constexpr char kTerminal[] = "terminal";
inline constexpr char kLoadAutoProfiles[] = "load-auto-profiles";
inline constexpr char kLoadOsdConsole[] = "load-osd-console";
inline constexpr char kIdle[] = "idle";
// Input.
inline constexpr char kInputDefaultBindings[] = "input-default-bindings";
inline constexpr char kInputConf[] = "input-conf";
inline constexpr char kInputCursor[] = "input-cursor";
inline constexpr char kInputDoubleClickTime[] = "input-doubleclick-time";

// `name` for the file now loaded only: the engine forgets it as the next file starts.
inline std::string FileLocal(const char* name) { return std::string("file-local-options/") + name; }
} // namespace property

namespace command {
inline constexpr char kSet[] = "set"; // set NAME VALUE
inline constexpr char kCycle[] = "cycle";
inline constexpr char kSeek[] = "seek"; // seek SECONDS absolute|relative
inline constexpr char kAbsolute[] = "absolute";
inline constexpr char kRelative[] = "relative";
inline constexpr char kLoadFile[] = "loadfile"; // loadfile PATH replace
inline constexpr char kReplace[] = "replace";
inline constexpr char kStop[] = "stop";
inline constexpr char kPlaylistNext[] = "playlist-next"; // playlist-next force
inline constexpr char kForce[] = "force";
inline constexpr char kSubAdd[] = "sub-add"; // sub-add PATH select
inline constexpr char kSelect[] = "select";
inline constexpr char kShowText[] = "show-text"; // show-text TEXT MILLISECONDS
inline constexpr char kOsdOverlay[] = "osd-overlay"; // osd-overlay ID FORMAT DATA RES_X RES_Y Z HIDDEN BOUNDS
inline constexpr char kExpandText[] = "expand-text"; // expand-text TEXT: TEXT with properties filled in
inline constexpr char kMouse[] = "mouse";        // mouse X Y
inline constexpr char kKeyPress[] = "keypress";  // keypress KEY, and likewise:
inline constexpr char kKeyDown[] = "keydown";
inline constexpr char kKeyUp[] = "keyup";
inline constexpr char kScriptMessageTo[] = "script-message-to"; // script-message-to CLIENT NAME
inline constexpr char kCoreClient[] = "main"; // the core's own client
} // namespace command

namespace hook {
inline constexpr char kOnLoad[] = "on_load";           // a file is about to be opened; "path" is readable
inline constexpr char kOnPreloaded[] = "on_preloaded"; // opened, before its chapters are handed on
} // namespace hook

} // namespace mediaplayer
