#pragma once
// One piece-type button: a press (unless a round plays or the grown-up gate shows)
// counts its use with a click, highlights it alone among its siblings and stores its type
// as the next piece's. Button 20 stores no type: it selects free placement. The button's
// tag is typeButtonTagPrefix followed by its number.
#include <string>

#include "engine/core/Behaviour.h"

namespace blockbox {

class EditorState;
class TemplateHolder;
class UsageStats;

class PieceTypeButton : public engine::Behaviour {
public:
    // The free-piece button.
    static constexpr int freePieceButton = 20;

    // The type of button `number`: 1 to 28 by the type table, 30 to 34 their own type;
    // -1 for button 20 and numbers that are no type button.
    static int TypeOfButton(int number);

    // ---- virtual operations, in slot order ----
    void Start() override;
    void Update() override;
    virtual void CountUse();
    virtual void SelectType();

    // ---- fields ----
    engine::Ref<TemplateHolder> templateHolder;
    engine::Ref<EditorState> editorState;
    engine::Ref<UsageStats> usageStats;
    int number = 0;

private:
    bool GateShown() const;
    static void ShowHighlight(engine::GameObject& button, bool shown);
};

}  // namespace blockbox
