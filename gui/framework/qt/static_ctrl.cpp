#include "gui/framework/static_ctrl.h"

#include <QFontMetrics>

#include "gui/framework/qt/dialog_content.h"
#include "gui/framework/qt/handles.h"
#include "gui/framework/qt/static_text.h"

namespace {

tarvik::fw::StaticText* Line(const CStatic& text)
{
    return qobject_cast<tarvik::fw::StaticText*>(tarvik::fw::qt::WidgetOf(text));
}

}  // namespace

void CStatic::SetStatusLine(BOOL bStatusLine)
{
    if (tarvik::fw::StaticText* line = Line(*this))
        line->SetStatusLine(bStatusLine != FALSE);
}

void CStatic::Announce(const std::string& text)
{
    if (tarvik::fw::StaticText* line = Line(*this))
        line->Announce(QString::fromStdString(text));
}

int CStatic::FitTexts(const std::vector<std::string>& texts)
{
    tarvik::fw::StaticText* line = Line(*this);
    if (!line)
        return 0;
    // Measuring means laying the line out: only texts or a font not seen before are worth it.
    QStringList fitFor{line->font().toString()};
    for (const std::string& text : texts)
        fitFor << QString::fromStdString(text);
    const QString key = fitFor.join(QChar(0));
    // A few sets of texts may take turns (the caller's own widths, then its texts).
    static const char* const kRooms = "tarvikFitRooms";
    QVariantHash rooms = line->property(kRooms).toHash();
    if (const auto found = rooms.constFind(key); found != rooms.constEnd())
        return found->toInt();

    // What the line adds around its text (margins, a style sheet's padding) is measured
    // once on the line itself; the texts are measured by its font alone, since setting each
    // in turn would lay the line out each time.
    const QFontMetrics metrics = line->fontMetrics();
    const QString probe = QStringLiteral("x\nx");
    line->setText(probe);
    const QSize overhead = line->sizeHint() - metrics.size(0, probe);
    QSize needed = line->size();
    for (const std::string& text : texts)
        needed = needed.expandedTo(metrics.size(0, QString::fromStdString(text)) + overhead);
    const QSize grow = needed - line->size();
    if (!grow.isNull()) {
        line->resize(needed);
        // As wide as the line now reaches, which a wider row above may already hold.
        if (tarvik::fw::DialogContent* content = tarvik::fw::DialogContent::Holding(*line))
            content->CoverControls(grow.height());
    }
    const int room = line->width() - overhead.width();
    if (rooms.size() >= 4)
        rooms.clear();
    rooms.insert(key, room);
    line->setProperty(kRooms, rooms);
    return room;
}

std::string CStatic::CompactText(std::string_view text, int nWidth) const
{
    const QString whole = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QWidget* w = tarvik::fw::qt::WidgetOf(*this);
    return w ? w->fontMetrics().elidedText(whole, Qt::ElideMiddle, nWidth).toStdString() : whole.toStdString();
}

int CStatic::GetTextWidth(std::string_view text) const
{
    const QWidget* w = tarvik::fw::qt::WidgetOf(*this);
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return w ? w->fontMetrics().horizontalAdvance(s) : 0;
}

