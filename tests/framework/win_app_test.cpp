// The application object: registration, its name and profile, and the message box.

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "tests/framework/framework_fixture.h"

namespace tarvik::test {
namespace {

using WinAppTest = FrameworkTest;

// Checks the application object from outside: which instance AfxGetApp returns, how a name leads
// to a profile file, and what AfxMessageBox records or shows. Tests on the fixture share its
// m_app, m_config and m_boxes, while further CWinApp objects live on the stack so that scope
// decides when they go. The last test stands outside the fixture with an application of its own,
// so a real box opens and a timer has to answer it.
TEST_F(WinAppTest, NewestApplicationIsTheCurrentOneUntilItGoes)
{
    EXPECT_EQ(AfxGetApp(), &m_app);
    {
        // Construction alone makes this the current application; the closing brace destroys it,
        // and the outer one must then be back.
        CWinApp inner("tarvik-inner");
        EXPECT_EQ(AfxGetApp(), &inner);
        EXPECT_EQ(inner.GetAppName(), "tarvik-inner");
    }
    EXPECT_EQ(AfxGetApp(), &m_app);
}

TEST_F(WinAppTest, NameDefaultsToTheExecutablesBaseName)
{
    CWinApp unnamed;
    // fileName() drops the directory but keeps any suffix, so /x/app.bin would give app.bin and
    // app.bin.INI.
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_EQ(unnamed.GetAppName(), exe.toStdString());
    EXPECT_EQ(unnamed.GetProfile().FileName(), exe.toStdString() + ".INI");
}

// Naming the application again after the toolkit starts keeps the profile it has (and
// whatever that has read ahead) as long as the name gives the same file.
TEST_F(WinAppTest, RenamingKeepsTheProfileOfTheSameFileOnly)
{
    CWinApp app("tarvik-rename");
    // The address stands for identity: an equal profile built anew would not do.
    const Profile* const before = &app.GetProfile();
    app.SetAppName("tarvik-rename");
    EXPECT_EQ(&app.GetProfile(), before);
    app.SetAppName("tarvik-other");
    EXPECT_EQ(app.GetProfile().FileName(), "tarvik-other.INI");
}

TEST_F(WinAppTest, ProfileOperationsWorkOnTheNamedFile)
{
    // These reads must come before the writes. The default 7 differs from the -1 stored later, so
    // the two cannot be confused.
    EXPECT_EQ(m_app.GetProfileInt("Options", "Topmost", 7), 7) << "no file yet: the default";
    EXPECT_EQ(m_app.GetProfileString("Filter0", "Caption", "&Wide"), "&Wide");
    EXPECT_TRUE(m_app.WriteProfileInt("Options", "Topmost", -1));
    EXPECT_TRUE(m_app.WriteProfileString("Filter0", "Caption", "Grüße"));
    EXPECT_EQ(m_app.GetProfileInt("Options", "Topmost", 7), -1);
    EXPECT_EQ(m_app.GetProfileString("Filter0", "Caption", ""), "Grüße");
    EXPECT_EQ(m_app.GetProfile().GetProfileInt("Options", "Topmost", 0), -1) << "the same profile";
    // Nothing flushes between the writes and this check, so the values must already be on disk and
    // not just in memory.
    ASSERT_TRUE(m_config.Exists("tarvik-test/tarvik-test.INI"));
    EXPECT_NE(m_config.ReadFile("tarvik-test/tarvik-test.INI").find("Topmost=-1"), std::string::npos);
}

TEST_F(WinAppTest, MessageBoxThroughTheHook)
{
    // The hook answers in place of a user: the request lands in m_boxes and IDOK comes back. The
    // second argument travels apart as the detail and is not merged into the text.
    EXPECT_EQ(AfxMessageBox(res::IDS_PORT_OPEN_FAILED, "/dev/ttyS0: No such file or directory"), IDOK);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    const CMessageBoxRequest& box = m_boxes.Boxes()[0];
    EXPECT_EQ(box.nIDPrompt, 32u);
    EXPECT_EQ(box.text, "Cannot open the communications port!");
    EXPECT_EQ(box.caption, "tarvik-test");
    EXPECT_EQ(box.detail, "/dev/ttyS0: No such file or directory");
    EXPECT_EQ(box.nType, MB_OK | MB_ICONEXCLAMATION);
}

TEST(WinAppBox, ShownBoxHasOneOkTheWarningIconAndTheCaption)
{
    ScratchConfig config;
    CWinApp app("tarvik-box");
    QString title, text, detail;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool modal = false;
    bool detailIsPlain = false;
    // AfxMessageBox blocks until the box is answered, so the inspection is queued first and runs
    // inside the box's event loop. It copies what it sees into locals for the checks after the
    // call.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        detail = box->informativeText();
        // QMessageBox has no getter for the format of its informative text, so the label is found
        // by its content.
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text() == detail)
                detailIsPlain = label->textFormat() == Qt::PlainText;
        icon = box->icon();
        modal = box->isModal();
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        // The click ends the modal loop, so it comes after the last reading.
        box->button(QMessageBox::Ok)->click();
    });
    // A device path may hold anything; it must not be drawn as markup.
    const char* const shown = "/dev/<b>odd</b>: no such device.\nCheck the mapping.";
    EXPECT_EQ(AfxMessageBox(res::IDS_PORT_SET_FAILED, shown), IDOK);
    EXPECT_EQ(title, QStringLiteral("tarvik-box"));
    EXPECT_EQ(text, QStringLiteral("Cannot set the current com-port settings"));
    EXPECT_EQ(detail, QString::fromUtf8(shown));
    EXPECT_TRUE(detailIsPlain);
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons.size(), 1);
    EXPECT_TRUE(modal);
}

}  // namespace
}  // namespace tarvik::test
