#pragma once
// Composes the support mail (product, device model and system in the body) or the share
// mail with an attachment, and hands it to the desktop's mail program.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/kits/MailComposer.h"

namespace blockbox {

class SupportMail : public engine::Behaviour {
public:
    static inline engine::Ref<SupportMail> instance;

    void Awake() override;
    void OnDestroy() override;

    virtual void ShareByMail(const std::string& path);
    // The support or the share mode literal; any other text composes nothing.
    virtual void ComposeByMode(const std::string& mode);
    static engine::MailComposer BuildSupportMessage();
    static engine::MailComposer BuildShareMessage(const std::string& path);

    // ---- fields ----
    std::string attachmentPath;
    // The composer's last answer (the message file's path, or what went wrong).
    engine::MailResult lastResult = engine::MailResult::Failed;
    std::string lastDetail;
};

}  // namespace blockbox
