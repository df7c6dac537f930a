#pragma once
// Log lines that repeat, as a flood of identical requests from outside makes them, are written
// once: the repeats that follow within a second are counted and told in one line
// ("… repeated N times") when another line comes or the same one comes a second later. A flood
// then costs the journal two lines a second, not a line a request. Fatal messages pass at once.
void FoldRepeatedLogLines(); // once, before any thread that logs
