#pragma once
// A scene for looking at what every screen shows a child: a little creation of bright
// blocks on a board; its picture pops in on the feedback pop-up's card and flies to the
// corner, then the guide flies in, waves and greets from its speech bubble.

namespace blockbox {

class GuideShowcaseScene {
public:
    GuideShowcaseScene() = delete;

    static constexpr const char* sceneName = "GuideShowcase";
    // Objects a script can wait for.
    static constexpr const char* cardName = "ShowcaseCard";
    static constexpr const char* greetingText = "Hi! Let's build something!";
    static constexpr const char* greetingMessage = "ShowcaseGreeting";

    static void Build();
};

}  // namespace blockbox
