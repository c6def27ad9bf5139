/*
 * Words the session's current link state, read afresh each time.
 */
#include "control/session_control.h"

#include "words/link_text.h"

namespace tarvik::control {

std::string SessionControl::LinkState() const
{
    return LinkStateText(m_session.View().link);
}

}  // namespace tarvik::control
