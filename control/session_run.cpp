/*
 * Opens the session from settings and ends it in a fixed order, then explains a restore pair that
 * stayed unsent.
 */
#include "control/session_run.h"

#include "translations/tr_text.h"
#include "words/link_text.h"

namespace tarvik::control {

OpenResult SessionRun::Open(const Settings& settings)
{
    m_session.ApplySettings(settings.presets, settings.options);
    return m_session.Open(settings.port);
}

bool SessionRun::Finish(bool restore)
{
    // Serving ends even when restore is false.
    m_serving.End();
    return restore && m_session.Finish();
}

std::string SessionRun::RestoreFailure() const
{
    const SessionView& view = m_session.View();
    // Any other state shown, or another kind of link state, gives no text.
    if (!view.shown.IsRestore() || view.link.kind != LinkState::Kind::NotSent)
        return {};
    return i18n::FillArgs(i18n::TrText("SessionRun", "the restore pair could not go out: %1"),
                          {LinkStateText(view.link)});
}

}  // namespace tarvik::control
