#pragma once
// Whether a library's systems are in this world's frame loop. A reset world drops every
// system (it is a fresh world), so a library joins again at its next Install.
namespace engine {

class SystemInstall {
public:
    // True once per world: the caller adds its systems to the player then.
    bool Join();
    bool joined() const;

    // Player side: the world was reset.
    static void NewWorld();

private:
    int world_ = 0;  // the world this library joined; 0 for none
};

}  // namespace engine
