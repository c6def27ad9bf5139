#include "gui/framework/control_names.h"

#include <algorithm>
#include <optional>

#include "gui/framework/resource_text.h"

namespace tarvik::fw {

using namespace res::style;
using res::ControlKind;
using res::ControlTemplate;

namespace {

bool IsLabel(const ControlTemplate& c)
{
    return c.kind == ControlKind::Static && !c.text.empty();
}

// Controls that show no text of their own and are named after a label.
bool TakesLabelName(const ControlTemplate& c)
{
    return c.kind == ControlKind::Edit || c.kind == ControlKind::ComboBox;
}

std::string LabelName(const ControlTemplate& label)
{
    // The label as it is shown, in the user's language.
    const std::string text = DialogText(label.text);
    std::string name = (label.style & kStaticNoPrefix) ? text : StripAccessKeys(text);
    while (!name.empty() && (name.back() == ':' || name.back() == ' '))
        name.pop_back();
    return name;
}

// The label heading control i's column: the nearest label above it whose horizontal
// extent overlaps the control's.
std::optional<std::size_t> ColumnHeading(std::span<const ControlTemplate> controls, std::size_t i)
{
    const ControlTemplate& c = controls[i];
    std::optional<std::size_t> best;
    for (std::size_t j = 0; j < controls.size(); ++j) {
        const ControlTemplate& l = controls[j];
        const bool above = l.y + l.cy <= c.y;
        const bool overlaps = l.x < c.x + c.cx && c.x < l.x + l.cx;
        if (IsLabel(l) && above && overlaps && (!best || l.y > controls[*best].y))
            best = j;
    }
    return best;
}

std::optional<std::size_t> LabelOf(std::span<const ControlTemplate> controls, std::size_t i)
{
    if (i > 0 && IsLabel(controls[i - 1]))
        return i - 1;
    return ColumnHeading(controls, i);
}

}  // namespace

std::string StripAccessKeys(std::string_view caption)
{
    std::string out;
    out.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&')
                out += '&';
            ++i;
            if (i < caption.size() && caption[i] != '&')
                out += caption[i];
            continue;
        }
        out += caption[i];
    }
    return out;
}

std::vector<std::string> ControlNames(const res::DialogTemplate& tmpl)
{
    const std::span<const ControlTemplate> controls = tmpl.controls;
    std::vector<std::string> names(controls.size());
    std::vector<std::optional<std::size_t>> labels(controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (TakesLabelName(controls[i]))
            labels[i] = LabelOf(controls, i);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!labels[i])
            continue;
        names[i] = LabelName(controls[*labels[i]]);
        const auto sameLabel = [&](const std::optional<std::size_t>& l) { return l == labels[i]; };
        if (std::count_if(labels.begin(), labels.end(), sameLabel) > 1) {
            const auto row = std::count_if(labels.begin(), labels.begin() + static_cast<std::ptrdiff_t>(i) + 1, sameLabel);
            names[i] += FillArgs(TrText("ControlNames", ", row %1"), {std::to_string(row)});
        }
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& c = controls[i];
        if (c.kind == ControlKind::UpDown && (c.style & UDS_AUTOBUDDY) && i > 0)
            names[i] = names[i - 1];
        else if (c.kind == ControlKind::Icon)
            names[i] = std::string(c.text);
    }
    return names;
}

}  // namespace tarvik::fw
