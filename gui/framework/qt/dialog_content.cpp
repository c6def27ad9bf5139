/*
 * Builds a dialog's Qt widgets from its template and later finds them by id, by neighbour or by
 * radio group. The constructor makes one entry per template control, in template order, and only
 * then lays them out, groups the radio buttons, links buddies and sets names. That order is kept,
 * so a position in the entries is also a position in the template. Clicks and selection changes
 * leave through the command handler with the control's id. Finished contents are also on a shared
 * list, which leads from a bare widget back to its dialog.
 */
#include "gui/framework/qt/dialog_content.h"

#include <algorithm>
#include <limits>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include "gui/framework/combo_box.h"
#include "gui/framework/control_names.h"
#include "gui/framework/static_ctrl.h"
#include "gui/framework/qt/handles.h"
#include "gui/framework/qt/controls.h"
#include "gui/framework/qt/dialog_font.h"
#include "gui/framework/resource_text.h"
#include "res/tr_text.h"
#include "gui/framework/qt/text_fit.h"
#include "gui/framework/qt/static_text.h"
#include "gui/framework/qt/updown_widget.h"
#include "gui/framework/win_app.h"

namespace tarvik::fw {

using namespace res::style;
using res::ControlKind;

namespace {

// Every dialog's controls, so that a control can find its neighbours.
std::vector<DialogContent*>& Contents()
{
    // Filled by the constructor and emptied by the destructor, without a lock: like the widgets,
    // contents belong to the GUI thread.
    static std::vector<DialogContent*> contents;
    return contents;
}

QString Utf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString Text(std::string_view s)
{
    return QString::fromStdString(DialogText(s));
}

bool Has(std::uint32_t style, std::uint32_t bits)
{
    // True only if every one of the bits is set: style 1 with bits 3 gives false.
    return (style & bits) == bits;
}

QWidget* MakeLabel(const res::ControlTemplate& c, QWidget* parent)
{
    auto* label = new StaticText(parent);
    // Without this QLabel would guess the format, and a text that looks like markup would be
    // rendered as such.
    label->setTextFormat(Qt::PlainText);
    label->setText(Text(c.text));
    const Qt::Alignment horizontal = (c.style & 0x3) == kStaticRight ? Qt::AlignRight : Qt::AlignLeft;
    label->setAlignment(horizontal | Qt::AlignTop);
    return label;
}

QWidget* MakeIcon(const res::ControlTemplate& c, QWidget* parent)
{
    auto* label = new QLabel(parent);
    const QIcon& icon = qt::IconOf(AfxGetApp() ? AfxGetApp()->LoadIcon(static_cast<UINT>(c.image)) : nullptr);
    label->setPixmap(icon.pixmap(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
    return label;
}

// Alt with a letter that is no access key of the window does nothing in a dialog, as a
// dialog manager has it; Qt would hand the key to the focused control, an edit would type
// the letter and a list would pick an item by it. An access key never gets this far: the
// shortcut has taken it before.
class AltLetterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        // Ctrl+Alt is let through because Windows reports AltGr that way, and on many keyboards
        // AltGr types ordinary characters.
        if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        // True swallows the key. Keys without printable text pass, so Alt+Down still opens a combo
        // box's list.
        return !key->text().isEmpty() && key->text().front().isPrint();
    }
};

// Has the controls that take letters (edits, lists and a list's edit) ignore Alt with a
// letter.
void IgnoreAltLetters(QWidget& control)
{
    // One filter serves all controls, as it keeps no state. It belongs to qApp, so the application
    // object must exist before the first call.
    static AltLetterFilter* const filter = new AltLetterFilter(qApp);
    control.installEventFilter(filter);
}

}  // namespace

DialogContent::DialogContent(const res::DialogTemplate& tmpl, QWidget& window, CommandHandler onCommand)
    : m_tmpl(tmpl), m_window(window), m_onCommand(std::move(onCommand)), m_units(UnitsOf(tmpl))
{
    m_entries.reserve(m_tmpl.controls.size());
    for (const res::ControlTemplate& c : m_tmpl.controls)
        m_entries.push_back(Entry{&c, Create(c), nullptr, nullptr});
    // The units from the initialiser are only the starting point; the ones returned here are kept
    // for ClientSize and for later fitting.
    m_units = ArrangeControls(m_tmpl, Placed(), m_units);
    MakeGroups();
    // After the controls have their places: an up-down control takes its place from its buddy.
    LinkBuddies();
    // names runs parallel to m_entries: names[i] belongs to control i, and an empty one leaves the
    // widget unnamed.
    const std::vector<std::string> names = ControlNames(m_tmpl);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (names[i].empty())
            continue;
        const QString name = QString::fromStdString(names[i]);
        m_entries[i].widget->setAccessibleName(name);
        if (auto* updown = qobject_cast<UpDownWidget*>(m_entries[i].widget.data()))
            updown->NameArrows(name);
    }
    // After the layout, which measures the lists as lists. Typed text is taken as typed, as
    // an edit field takes it: no completion from the items, no new items.
    for (const Entry& e : m_entries)
        if (e.tmpl->kind == ControlKind::ComboBox && (e.tmpl->style & 0x3) == kDropDown)
            if (auto* combo = qobject_cast<QComboBox*>(e.widget.data())) {
                combo->setEditable(true);
                auto* edit = new ComboEditControl(combo);
                // The combo box takes ownership of the new edit and deletes the one that
                // setEditable made.
                combo->setLineEdit(edit);
                IgnoreAltLetters(*edit);
                // What the edit holds is its text; its label names it, as it names the list.
                edit->setAccessibleName(combo->accessibleName());
                // Must follow setLineEdit, which gives an edit without a completer a default one.
                combo->setCompleter(nullptr);
                combo->setInsertPolicy(QComboBox::NoInsert);
            }
    // Comes last, so that Holding and ItemBeside cannot find a content that is still being built.
    Contents().push_back(this);
}

DialogContent::~DialogContent()
{
    // Only the listing ends here. The widgets are children of the window and live on until it is
    // deleted, while the control objects made by ItemAt go with the entries.
    std::erase(Contents(), this);
}

// Keeps the order of m_entries, so an index into one is valid for the other.
std::vector<ControlWidget> DialogContent::Placed() const
{
    std::vector<ControlWidget> placed;
    for (const Entry& e : m_entries)
        placed.push_back({e.tmpl, e.widget});
    return placed;
}

DialogContent* DialogContent::Holding(const QWidget& control)
{
    // Only template controls are entries: for a widget inside one, such as the edit of a combo
    // box, the answer is nullptr.
    for (DialogContent* content : Contents())
        for (const Entry& e : content->m_entries)
            if (e.widget == &control)
                return content;
    return nullptr;
}

void DialogContent::FitText(QWidget& control, const QString& text)
{
    auto* button = qobject_cast<QAbstractButton*>(&control);
    if (!button)
        return;
    SetWholeText(*button, text);
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.widget == &control; });
    // A button that is not among these entries still gets its text, but nothing is laid out again.
    if (found == m_entries.end())
        return;
    // With no screen to measure, the row's width is not limited.
    int widest = std::numeric_limits<int>::max();
    QWidget& window = *m_window.window();
    // With its native window made, the window knows its frame where the platform can tell.
    window.winId();
    if (const QScreen* screen = window.screen()) {
        // What the frame and anything around this content take of the screen's width.
        const int around = window.frameGeometry().width() - m_window.width();
        // Example: a frame 420 pixels wide around a content of 400 takes 20, so on a screen with
        // 1920 available the row may reach 1900.
        widest = screen->availableGeometry().width() - around;
    }
    FitRow(m_tmpl, Placed(), static_cast<std::size_t>(found - m_entries.begin()), m_units, widest);
    CoverControls(0);
}

void DialogContent::CoverControls(int nGrowHeight)
{
    // The height is added to the current one, so calls add up: from 200, two calls with 30 give
    // 230 and then 260.
    const QSize size(CoveringWidth(m_tmpl, Placed(), m_units), m_window.height() + nGrowHeight);
    if (size == m_window.size())
        return;
    // A dialog window has its size fixed, and a plain resize could not leave that size; the fixed
    // size itself has to change. A child window has no such limit.
    if (m_window.isWindow())
        m_window.setFixedSize(size);
    else
        m_window.resize(size);
}

QSize DialogContent::ClientSize() const
{
    return ToQSize(m_units.ClientSize(m_tmpl));
}

QSize DialogContent::MeasureClientSize(const res::DialogTemplate& tmpl, QWidget& parent)
{
    // The controls are really built, in a child widget that is never shown. content is declared
    // after scratch and so is destroyed before it.
    QWidget scratch(&parent);
    // Must come before the content is built, as the layout measures texts in this font.
    scratch.setFont(DialogFont(tmpl));
    const DialogContent content(tmpl, scratch, [](int, UINT) {});
    return content.ClientSize();
}

// Push, radio and check buttons are only made in the switch; their text, click handler and the
// result w are set together after it.
QWidget* DialogContent::Create(const res::ControlTemplate& c)
{
    QWidget* w = nullptr;
    QAbstractButton* button = nullptr;
    switch (c.kind) {
    case ControlKind::Static:
        w = MakeLabel(c, &m_window);
        break;
    case ControlKind::EtchedFrame: {
        auto* frame = new QFrame(&m_window);
        frame->setFrameShape(QFrame::Box);
        frame->setFrameShadow(QFrame::Sunken);
        w = frame;
        break;
    }
    case ControlKind::GroupBox:
        w = new QGroupBox(QString::fromStdString(DialogText(c.text, res::kGroupBoxNote)), &m_window);
        break;
    case ControlKind::Icon:
        w = MakeIcon(c, &m_window);
        break;
    case ControlKind::PushButton:
        button = new PushButtonControl(&m_window);
        break;
    case ControlKind::RadioButton:
        button = new RadioButtonControl(&m_window);
        break;
    case ControlKind::CheckBox:
        button = new CheckBoxControl(&m_window);
        break;
    case ControlKind::Edit: {
        auto* edit = new EditControl(&m_window);
        edit->setFrame((c.style & kBorder) != 0);
        IgnoreAltLetters(*edit);
        w = edit;
        break;
    }
    case ControlKind::ComboBox: {
        auto* combo = new ListControl(&m_window);
        IgnoreAltLetters(*combo);
        // A control without an id could not be told apart by the handler, so it sends nothing. The
        // signal also fires when the program changes the index, so DDX_CBIndex can cause a
        // CBN_SELCHANGE too.
        if (c.id != res::kNoId)
            QObject::connect(combo, &QComboBox::currentIndexChanged, &m_window,
                             [this, id = c.id] { m_onCommand(id, CBN_SELCHANGE); });
        w = combo;
        break;
    }
    case ControlKind::UpDown:
        w = new UpDownWidget(c.style, &m_window);
        break;
    }
    if (button) {
        button->setText(Text(c.text));
        // clicked, unlike toggled, is not emitted by setChecked, so filling the dialog through
        // DDX_Check or DDX_Radio sends no BN_CLICKED.
        if (c.id != res::kNoId)
            QObject::connect(button, &QAbstractButton::clicked, &m_window,
                             [this, id = c.id] { m_onCommand(id, BN_CLICKED); });
        w = button;
    }
    const bool focusable = button || c.kind == ControlKind::Edit || c.kind == ControlKind::ComboBox;
    if (!focusable)
        w->setFocusPolicy(Qt::NoFocus);
    else
        w->setFocusPolicy((c.style & kTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    w->setEnabled((c.style & kDisabled) == 0);
    // An explicit hide is remembered by Qt, so the control stays hidden when its window is shown.
    w->setVisible((c.style & kVisible) != 0);
    return w;
}

void DialogContent::MakeGroups()
{
    QButtonGroup* group = nullptr;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const res::ControlTemplate& c = *m_entries[i].tmpl;
        // Tested before the kind, so a control of any kind with kGroup ends the running group.
        // Example: radio A with kGroup, radio B, a check box with kGroup and radio C give the
        // groups A, B and C alone.
        if (i == 0 || (c.style & kGroup))
            group = nullptr;
        if (c.kind != ControlKind::RadioButton)
            continue;
        if (!group) {
            group = new QButtonGroup(&m_window);
            group->setExclusive(true);
            m_groups.push_back(group);
        }
        group->addButton(static_cast<QAbstractButton*>(m_entries[i].widget.data()));
    }
}

void DialogContent::LinkBuddies()
{
    // Starts at 1 because the buddy is the control just before, and the first control has none.
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
        const res::ControlTemplate& c = *m_entries[i].tmpl;
        QWidget* previous = m_entries[i - 1].widget;
        if (c.kind == ControlKind::UpDown && Has(c.style, UDS_AUTOBUDDY))
            static_cast<UpDownWidget*>(m_entries[i].widget.data())->AttachBuddy(previous);
    }
    // A label's access key moves the focus to the control after it, which it also labels
    // for assistive technology. A static the program fills in is no label of anything.
    for (std::size_t i = 0; i + 1 < m_entries.size(); ++i) {
        const res::ControlTemplate& c = *m_entries[i].tmpl;
        // An empty text marks a static that the program fills in. The loop stops one short, since
        // the last control has nothing after it to label.
        if (c.kind == ControlKind::Static && !c.text.empty() && !(c.style & kStaticNoPrefix))
            static_cast<QLabel*>(m_entries[i].widget.data())->setBuddy(m_entries[i + 1].widget);
    }
}

// With duplicate ids the first in template order wins. The pointer stays valid as long as this
// object, because the entries are not added to or removed after construction.
const DialogContent::Entry* DialogContent::Find(int nID) const
{
    for (const Entry& e : m_entries)
        if (e.tmpl->id == nID)
            return &e;
    return nullptr;
}

QWidget* DialogContent::Control(int nID) const
{
    const Entry* e = Find(nID);
    // The entry holds a QPointer, so this is null once the widget has been deleted.
    return e ? e->widget.data() : nullptr;
}

CWnd* DialogContent::Item(int nID)
{
    const Entry* e = Find(nID);
    return e ? ItemAt(static_cast<std::size_t>(e - m_entries.data())) : nullptr;
}

// Makes the control object on first request and keeps it, so repeated calls return the same
// pointer. An object bound through Bind goes before one made here, even if that was made earlier.
CWnd* DialogContent::ItemAt(std::size_t index)
{
    Entry& e = m_entries[index];
    if (!e.widget)
        return nullptr;
    if (e.bound)
        return e.bound;
    if (!e.own) {
        // The class follows the template's kind, so a caller may cast the result for a combo box
        // to CComboBox and for a static to CStatic.
        switch (e.tmpl->kind) {
        case ControlKind::ComboBox:
            e.own = std::make_unique<CComboBox>();
            break;
        case ControlKind::Static:
            e.own = std::make_unique<CStatic>();
            break;
        default:
            e.own = std::make_unique<CWnd>();
        }
        e.own->Attach(qt::HandleOf(e.widget));
    }
    return e.own.get();
}

CWnd* DialogContent::ItemBeside(const QWidget& control, int step)
{
    for (DialogContent* content : Contents())
        for (std::size_t i = 0; i < content->m_entries.size(); ++i) {
            if (content->m_entries[i].widget != &control)
                continue;
            // Signed arithmetic, so that step -1 from the first control gives -1 and is caught
            // below instead of wrapping to a huge index.
            const auto beside = static_cast<std::ptrdiff_t>(i) + step;
            if (beside < 0 || beside >= static_cast<std::ptrdiff_t>(content->m_entries.size()))
                return nullptr;
            return content->ItemAt(static_cast<std::size_t>(beside));
        }
    return nullptr;
}

void DialogContent::Bind(int nID, CWnd& rControl)
{
    auto* e = const_cast<Entry*>(Find(nID));
    if (!e)
        return;
    rControl.Attach(qt::HandleOf(e->widget));
    // Only the pointer is kept, so rControl must stay alive as long as Item may be asked for this
    // control.
    e->bound = &rControl;
}

// Counts from nID itself, not from the start of its group: for the second of three buttons the
// result holds two, and index 0 means that second button.
std::vector<QRadioButton*> DialogContent::RadioGroup(int nID) const
{
    std::vector<QRadioButton*> group;
    std::size_t i = 0;
    while (i < m_entries.size() && m_entries[i].tmpl->id != nID)
        ++i;
    if (i == m_entries.size() || m_entries[i].tmpl->kind != ControlKind::RadioButton)
        return group;
    for (std::size_t j = i; j < m_entries.size(); ++j) {
        const res::ControlTemplate& c = *m_entries[j].tmpl;
        // The first button usually carries kGroup itself; without j > i the loop would stop there
        // with an empty group.
        if (j > i && (c.style & kGroup))
            break;
        if (c.kind == ControlKind::RadioButton)
            group.push_back(static_cast<QRadioButton*>(m_entries[j].widget.data()));
    }
    return group;
}

void DialogContent::CheckRadio(const std::vector<QRadioButton*>& group, int index) const
{
    if (group.empty())
        return;
    // An exclusive group refuses to clear its checked button, so exclusivity is off while
    // the states are set.
    QButtonGroup* exclusive = group.front()->group();
    if (exclusive)
        exclusive->setExclusive(false);
    // No position equals -1, so that index switches every button off.
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i]->setChecked(static_cast<int>(i) == index);
    // Has to be restored, or clicking one button would leave the others on.
    if (exclusive)
        exclusive->setExclusive(true);
}

// Has to run before the first UpdateData(FALSE), as DDX_CBIndex checks the index against the item
// count. It only adds, so a second call would double the items.
void DialogContent::FillLists() const
{
    for (const res::ComboInitData& data : m_tmpl.initData) {
        auto* combo = qobject_cast<QComboBox*>(Control(data.id));
        if (!combo)
            continue;
        for (std::string_view item : data.items)
            combo->addItem(data.context ? QString::fromStdString(ResourceText(data.context, item)) : Utf8(item));
        // Qt selects the first item added to an empty list; this takes that back, so the list
        // starts with no selection.
        combo->setCurrentIndex(-1);
    }
}

QWidget* DialogContent::FirstTabStop() const
{
    for (const Entry& e : m_entries)
        if ((e.tmpl->style & kTabStop) && e.widget && e.widget->isEnabled())
            return e.widget;
    return nullptr;
}

// Disabled controls are included here, unlike in FirstTabStop.
std::vector<QWidget*> DialogContent::TabStops() const
{
    std::vector<QWidget*> stops;
    for (const Entry& e : m_entries)
        if ((e.tmpl->style & kTabStop) && e.widget)
            stops.push_back(e.widget);
    return stops;
}

}  // namespace tarvik::fw
