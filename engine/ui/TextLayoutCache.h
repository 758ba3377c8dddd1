#pragma once
// Keeps the last layout of a text component and redoes it only when what it depends on
// changed (text, settings, box).
#include <string>

#include "engine/ui/TextLayout.h"

namespace engine {

class TextLayoutCache {
public:
    const TextLayoutResult& Get(const std::string& text, const TextLayoutSettings& settings);
    void Invalidate() { valid_ = false; }

private:
    bool Same(const std::string& text, const TextLayoutSettings& settings) const;

    std::string text_;
    TextLayoutSettings settings_;
    TextLayoutResult result_;
    bool valid_ = false;
};

}  // namespace engine
