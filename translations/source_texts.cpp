/*
 * Keeps a per-thread flag that each guard sets and later restores to its earlier value, so guards
 * nest.
 */
#include "translations/tr_text.h"

namespace tarvik::i18n {

namespace {
thread_local bool t_sourceTexts = false;
}  // namespace

SourceTexts::SourceTexts() : m_outer(t_sourceTexts)
{
    t_sourceTexts = true;
}

SourceTexts::~SourceTexts()
{
    t_sourceTexts = m_outer;
}

bool SourceTexts::Active()
{
    return t_sourceTexts;
}

}  // namespace tarvik::i18n
