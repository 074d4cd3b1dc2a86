#pragma once

#include "engine/task/Task.h"

// The title's news check: a HEAD request for the news page of the current language that records when
// the page last changed, asking only for a change since the time already recorded. The home screen then
// opens the page by itself when it changed since the player last viewed it.
class NewsCheck {
public:
    // Records the page's "Last-Modified" in the notice record's news state (in memory; the next save of
    // the record writes it) when the page answers 200 with a readable one; any other answer, 304
    // included, changes nothing. Runs in a connecting scope and always completes normally.
    static engine::Task<void> FetchNewsUpdate();
};
