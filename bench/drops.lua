-- Loaded into the engine's own player: just before the file is unloaded, while the counters
-- still hold, writes the process's CPU seconds and the dropped-frame counts to drops-out.
local out = mp.get_opt("drops-out")
local ticks = tonumber(mp.get_opt("clock-ticks") or "100")

local function cpu_seconds()
    local f = io.open("/proc/self/stat")
    local stat = f:read("*l")
    f:close()
    -- Fields after the parenthesised name: state is field 3, utime 14, stime 15.
    local rest = stat:match("%) (.*)")
    local fields = {}
    for v in rest:gmatch("%S+") do fields[#fields + 1] = v end
    return (tonumber(fields[12]) + tonumber(fields[13])) / ticks
end

local function peak_rss_mb()
    local f = io.open("/proc/self/status")
    local status = f:read("*a")
    f:close()
    return tonumber(status:match("VmHWM:%s*(%d+)")) / 1024
end

-- The output in use is read while playing; it is gone by the time the file unloads.
local vo = "none"
mp.register_event("playback-restart", function() vo = mp.get_property("current-vo", "none") end)

mp.add_hook("on_unload", 50, function()
    local f = io.open(out, "w")
    f:write(string.format("cpu_s=%.3f frame_drops=%s vo_delayed=%s decoder_drops=%s rss_mb=%.1f ao=%s vo=%s played_s=%s\n",
        cpu_seconds(),
        mp.get_property("frame-drop-count", "n/a"),
        mp.get_property("vo-delayed-frame-count", "n/a"),
        mp.get_property("decoder-frame-drop-count", "n/a"),
        peak_rss_mb(),
        mp.get_property("current-ao", "none"),
        vo,
        mp.get_property("playback-time", "n/a")))
    f:close()
end)
