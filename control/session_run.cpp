#include "control/session_run.h"

namespace tarvik::control {

OpenResult SessionRun::Open(const Settings& settings)
{
    m_session.ApplySettings(settings.presets, settings.options);
    return m_session.Open(settings.port);
}

bool SessionRun::Finish(bool restore)
{
    m_serving.End();
    return restore && m_session.Finish();
}

}  // namespace tarvik::control
