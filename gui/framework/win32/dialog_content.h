#pragma once
// The controls of one Win32 dialog built from its template: the window per control in
// template order, the radio groups, the list data, the control objects GetDlgItem hands out,
// and the calls the dialog procedure makes into the framework.

#include <functional>
#include <memory>
#include <vector>

#include "res/dialog_template.h"
#include "gui/framework/framework_types.h"

class CWnd;

namespace tarvik::fw {

class DialogContent {
public:
    // What the dialog procedure hands on. init runs at WM_INITDIALOG, the window known;
    // its result says whether the system focuses the first tab stop. paint runs a map's
    // paint handler with the system's own painting as its Default(); false without one.
    struct Hooks {
        std::function<BOOL(HWND)> init;
        std::function<void(int nID, UINT nCode)> command;
        std::function<bool(const std::function<void()>& paintDefault)> paint;
        std::function<HICON()> dragIcon;
        // A WM_NOTIFY the owner answers (a property page's PSN_ codes); false: not its.
        std::function<bool(const NMHDR& header, LRESULT& result)> notify;
    };

    DialogContent(const res::DialogTemplate& tmpl, Hooks hooks);
    ~DialogContent();
    DialogContent(const DialogContent&) = delete;
    DialogContent& operator=(const DialogContent&) = delete;

    // The in-memory resource the window is made from (DWORD-aligned, as the system asks).
    const DLGTEMPLATE* Resource() const { return reinterpret_cast<const DLGTEMPLATE*>(m_resource.data()); }
    // The procedure of a dialog made with this content as its init parameter, and of a
    // property page whose record's lParam is the content.
    static INT_PTR CALLBACK DialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK PageProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

    HWND Window() const { return m_hWnd; }
    // The first control with id nID, or nullptr.
    HWND Control(int nID) const;
    // The object for control nID: the one bound by DDX_Control, else one of our own.
    CWnd* Item(int nID);
    void Bind(int nID, CWnd& rControl);
    // The object for the control step places after (negative: before) control in its
    // dialog's template; nullptr past the ends or for a window that is no dialog's control.
    static CWnd* ItemBeside(HWND control, int step);
    // The radio buttons from control nID up to the next group start, in template order.
    std::vector<HWND> RadioGroup(int nID) const;
    // Fills the combo boxes from the template's list data.
    void FillLists() const;

private:
    struct Entry {
        const res::ControlTemplate* tmpl;
        HWND hWnd = nullptr;
        std::unique_ptr<CWnd> own;
        CWnd* bound = nullptr;
    };
    static INT_PTR Dispatch(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam, DialogContent* created);
    void Created(HWND hDlg);
    int IndexOf(int nID) const;
    CWnd* ItemAt(std::size_t index);

    const res::DialogTemplate& m_tmpl;
    Hooks m_hooks;
    std::vector<DWORD> m_resource;
    HWND m_hWnd = nullptr;
    std::vector<Entry> m_entries;
};

}  // namespace tarvik::fw
