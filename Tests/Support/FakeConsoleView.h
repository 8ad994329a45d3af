/*
 * Keeps lines and statuses in two lists, so their order relative to each other is not recorded.
 */
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "Sys/NSysConsoleView.h"

// Records what the console shows; safe to read while the console runs.
class FakeConsoleView : public NSysConsoleView {
public:
    // Owns its text, so the caller may reuse its buffer after ShowLine.
    struct Line {
        std::string text;
        uint32_t colour;
        friend bool operator==(const Line&, const Line&) = default;
    };

    void ShowLine(const char* text, uint32_t colour) override;
    void ShowStatus(const char* text) override;

    std::vector<Line> Lines() const;
    std::vector<std::string> Statuses() const;

private:
    // Mutable so that the const getters can lock it.
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
    std::vector<std::string> m_statuses;
};
