// The design as a document: the title's name and mark, saving and opening with the question
// about unsaved changes, opening as undoable edits, files that are refused, failed writes that
// keep the old file, the command line, the printed sheet and the browser link.
#include "WindowFixture.h"
#include "app/DesignDocument.h"
#include "app/DesignFiles.h"
#include "field/FieldRules.h"
#include "field/FormTable.h"
#include "ui/TSpinEdit.h"
#include "unicode/ShownText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace uc3842 {
namespace {

class DocumentTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        Seams();
    }

    // A new window, as after a start, with the dialogs replaced.
    void Fresh() {
        dlg = std::make_unique<TPagesDlg>();
        Seams();
    }

    void Seams() {
        doc = dlg->Document;
        ASSERT_NE(doc, nullptr);
        dlg->Timer1->stop();
        doc->SetFileChooser([this](DesignDocument::FileDialog which, const QString& proposed) {
            chosen.push_back({which, proposed});
            return nextFile;
        });
        doc->SetAsker([this](const QString& question) {
            questions << question;
            return answer;
        });
        doc->SetTeller([this](const QString& message, bool failure) {
            told << message;
            failures.push_back(failure);
        });
    }

    TSpinEdit* Input(const char* control) {
        return dlg->findChild<TSpinEdit*>(QString::fromLatin1(control));
    }
    QString Path(const QString& name) const { return folder.filePath(name); }
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    void Type(const char* control, const char* keys) {
        TSpinEdit* field = Input(control);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromUtf8(keys));
    }

    QTemporaryDir folder;
    DesignDocument* doc = nullptr;
    std::vector<std::pair<DesignDocument::FileDialog, QString>> chosen;
    QString nextFile;
    QStringList questions;
    DesignDocument::Answer answer = DesignDocument::Answer::Cancel;
    QStringList told;
    std::vector<bool> failures;
};

TEST_F(DocumentTest, TheTitleNamesTheFileAndMarksUnsavedChanges) {
    EXPECT_EQ(dlg->windowTitle(), "UC3842...");
    EXPECT_FALSE(doc->IsModified());
    Type("Edit7", "65");
    EXPECT_EQ(dlg->windowTitle(), "UC3842... *");

    // The first save asks for the file, and adds the type's suffix to a bare name.
    nextFile = Path("zdroj-65W");
    ASSERT_TRUE(doc->Save());
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].first, DesignDocument::FileDialog::SaveAs);
    EXPECT_TRUE(chosen[0].second.endsWith(".uc3842")) << chosen[0].second.toStdString();
    EXPECT_EQ(doc->FilePath(), Path("zdroj-65W.uc3842"));
    EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("UC3842... — zdroj-65W.uc3842"));
    EXPECT_EQ(Read(Path("zdroj-65W.uc3842")), "uc3842-design=1\nEdit7=65\n");

    // A change marks it; undoing the change takes the mark away again.
    Type("SpinEdit9", "4");
    EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("UC3842... — zdroj-65W.uc3842 *"));
    Input("SpinEdit9")->Undo();
    EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("UC3842... — zdroj-65W.uc3842"));

    // Later saves go to the same file without asking; Save As asks again.
    Type("SpinEdit9", "4");
    ASSERT_TRUE(doc->Save());
    EXPECT_EQ(chosen.size(), 1u);
    EXPECT_EQ(Read(Path("zdroj-65W.uc3842")), "uc3842-design=1\nEdit7=65\nSpinEdit9=4\n");
    nextFile = Path("kopie.uc3842");
    ASSERT_TRUE(doc->SaveAs());
    EXPECT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[1].second, Path("zdroj-65W.uc3842"));
    EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("UC3842... — kopie.uc3842"));
    // A cancelled dialog saves nothing.
    Type("Edit7", "66");
    nextFile.clear();
    EXPECT_FALSE(doc->SaveAs());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
}

TEST_F(DocumentTest, OpeningIsAnEditOfEachFieldThatItChangesUndonePerField) {
    Write(Path("a.uc3842"), "uc3842-design=1\nEdit7=65\nSpinEdit11=1\\u000A000\n");
    Type("Edit6", "300"); // the file leaves Edit6 out: it gets its initial text
    answer = DesignDocument::Answer::Discard;
    ASSERT_TRUE(doc->OpenFile(Path("a.uc3842")));
    EXPECT_EQ(questions.size(), 1); // the typed change would be lost: asked first
    EXPECT_EQ(Input("Edit7")->text(), "65");
    EXPECT_EQ(Input("SpinEdit11")->Text(), "1\n000");
    EXPECT_EQ(Input("SpinEdit11")->text(), u"1\u240A000"); // the line break shows as its mark
    EXPECT_EQ(Input("Edit6")->text(), "260");
    EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("UC3842... — a.uc3842"));
    EXPECT_FALSE(doc->IsModified());

    // Each field's undo takes back its own opening, and only that.
    Input("Edit7")->Undo();
    EXPECT_EQ(Input("Edit7")->text(), "25");
    EXPECT_EQ(Input("SpinEdit11")->Text(), "1\n000");
    EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8("UC3842... — a.uc3842 *"));
    Input("Edit6")->Undo();
    EXPECT_EQ(Input("Edit6")->text(), "300");
    Input("Edit7")->Redo();
    EXPECT_EQ(Input("Edit7")->text(), "65");
    // What is typed after the opening is an undo step of its own.
    Type("SpinEdit11", "9");
    Input("SpinEdit11")->Undo();
    EXPECT_EQ(Input("SpinEdit11")->Text(), "1\n000");
}

// What a file holds is what the fields hold, to the last code unit, each shown character for
// character (a control character as its mark), and saved again it gives the same file: no text
// is cut, joined or cleaned on its way through the window. Only an empty text opens as the "0"
// that the next tick would write into it.
TEST_F(DocumentTest, EveryTextGoesFromTheFileThroughTheFieldsUnchanged) {
    const std::u16string texts[] = {
        u"",
        u"1,5e-3",
        u"abc",
        u"1\n2",
        u"\r\n",
        std::u16string(u"4\0"
                       u"2",
                       3),
        u"\t\u007F\u0085\u2028\u2029",
        u"\\u0041\\",
        u"\u200F12\u202E34",
        u"\U0001D7D9\u00E9\u4E00\U0001F468\u200D\U0001F469",
        std::u16string(1, u'\xDC00') + u"1" + std::u16string(1, u'\xD800'),
        std::u16string(FieldRules::kTextLimit, u'7'),
    };
    Design design = InitialDesign();
    for (std::size_t i = 0; i < design.size(); ++i) design[i].text = texts[i % std::size(texts)];
    const std::string file = DesignFile(design);
    Write(Path("all.uc3842"), QByteArray::fromStdString(file));
    ASSERT_TRUE(doc->OpenFile(Path("all.uc3842")));
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    Design opened = design;
    for (DesignField& field : opened)
        if (field.text.empty()) field.text = u"0";
    for (std::size_t i = 0; i < design.size(); ++i) {
        const QString control =
            QString::fromUtf8(design[i].control.data(), std::ssize(design[i].control));
        const TSpinEdit* field = dlg->findChild<TSpinEdit*>(control);
        EXPECT_EQ(field->Text().toStdU16String(), opened[i].text) << design[i].control;
        EXPECT_EQ(field->text().toStdU16String(), ShownText(opened[i].text)) << design[i].control;
    }
    EXPECT_FALSE(doc->IsModified());
    nextFile = Path("again.uc3842");
    ASSERT_TRUE(doc->SaveAs());
    EXPECT_EQ(Read(Path("again.uc3842")).toStdString(), DesignFile(opened));
}

// A file's empty value opens as the "0" that the next tick would write, counted as the file's
// own: the design just opened is unchanged, before the tick and after it.
TEST_F(DocumentTest, AnEmptyValueOpensAsTheTicksZeroAndIsNoChange) {
    Write(Path("prázdné.uc3842"), "uc3842-design=1\nEdit5=\nSpinEdit8=\nEdit7= \nSpinEdit4=24\n");
    ASSERT_TRUE(doc->OpenFile(Path("prázdné.uc3842")));
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    const QString title = QString::fromUtf8("UC3842... — prázdné.uc3842");
    const std::pair<const char*, const char*> shown[] = {
        {"Edit5", "0"}, {"SpinEdit8", "0"}, {"Edit7", " "}, {"SpinEdit4", "24"}};
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "after a tick" : "opened");
        if (ticked) Tick(); // ends at the blank of Edit7, after page 1's defaulting
        for (const auto& [control, text] : shown)
            EXPECT_EQ(Input(control)->text(), text) << control;
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(dlg->windowTitle(), title);
    }
    // Pages that the tick reaches once the blank is a number leave the opening as it is too.
    Input("Edit7")->Undo();
    ASSERT_EQ(Input("Edit7")->text(), "25");
    Tick();
    EXPECT_EQ(Input("SpinEdit8")->text(), "0");
    EXPECT_EQ(dlg->windowTitle(), title + " *"); // the undone blank, and only that
    Input("Edit7")->Redo();
    EXPECT_EQ(dlg->windowTitle(), title);
    // The opening of an empty value is an undo step of its field like any other.
    Input("SpinEdit8")->Undo();
    EXPECT_EQ(Input("SpinEdit8")->text(), "800");
}

TEST_F(DocumentTest, UnsavedChangesAreAskedAboutBeforeTheyAreReplacedOrClosed) {
    Write(Path("b.uc3842"), "uc3842-design=1\nEdit8=5000\n");
    nextFile = Path("mine.uc3842");
    struct Case {
        DesignDocument::Answer answer;
        bool opened;
        bool saved;
    };
    const Case cases[] = {{DesignDocument::Answer::Cancel, false, false},
                          {DesignDocument::Answer::Discard, true, false},
                          {DesignDocument::Answer::Save, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        Fresh();
        Type("Edit1", "12");
        QFile::remove(Path("mine.uc3842"));
        questions.clear();
        answer = c.answer;
        EXPECT_EQ(doc->OpenFile(Path("b.uc3842")), c.opened);
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions[0], QString::fromUtf8("Návrh má neuložené změny. Uložit je?"));
        EXPECT_EQ(Input("Edit1")->text(), c.opened ? "0" : "12");
        EXPECT_EQ(Input("Edit8")->text(), c.opened ? "5000" : "7640");
        EXPECT_EQ(Read(Path("mine.uc3842")),
                  c.saved ? QByteArray("uc3842-design=1\nEdit1=12\n") : QByteArray("(none)"));
    }
    // A named design's question names it.
    Type("Edit1", "12");
    questions.clear();
    answer = DesignDocument::Answer::Cancel;
    EXPECT_FALSE(doc->OpenFile(Path("b.uc3842")));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QString::fromUtf8("Návrh „b.uc3842“ má neuložené změny. Uložit je?"));
    Input("Edit1")->Undo();

    // Closing: Zrušit keeps the window, Neukládat lets it close. Unchanged: no question.
    dlg->show();
    Type("Edit1", "13");
    questions.clear();
    answer = DesignDocument::Answer::Cancel;
    EXPECT_FALSE(dlg->close());
    EXPECT_TRUE(dlg->isVisible());
    answer = DesignDocument::Answer::Discard;
    EXPECT_TRUE(dlg->close());
    EXPECT_EQ(questions.size(), 2);
    dlg->show();
    Input("Edit1")->Undo();
    ASSERT_FALSE(doc->IsModified());
    questions.clear();
    EXPECT_TRUE(dlg->close());
    EXPECT_TRUE(questions.isEmpty());
}

// The real question box, its buttons found and clicked by a watchdog while it is open.
TEST_F(DocumentTest, TheQuestionOffersUlozitNeukladatZrusit) {
    const std::pair<const char*, DesignDocument::Answer> clicks[] = {
        {"Save", DesignDocument::Answer::Save},
        {"Discard", DesignDocument::Answer::Discard},
        {"Cancel", DesignDocument::Answer::Cancel}};
    for (const auto& [button, expected] : clicks) {
        QStringList texts;
        QTimer watchdog;
        watchdog.setInterval(0);
        QObject::connect(&watchdog, &QTimer::timeout, [&, button = button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            for (QAbstractButton* b : box->buttons()) texts << b->text();
            texts << box->windowTitle() << box->text();
            box->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        });
        watchdog.start();
        EXPECT_EQ(DesignDocument::AskWithBox(dlg.get(), QStringLiteral("Otázka?")), expected);
        texts.sort();
        EXPECT_EQ(texts, QStringList({QString::fromUtf8("Neukládat"), "Otázka?", "UC3842",
                                      QString::fromUtf8("Uložit"), QString::fromUtf8("Zrušit")}));
    }
}

TEST_F(DocumentTest, AFileThatIsNoDesignIsRefusedWithAReasonAndChangesNothing) {
    Write(Path("notes.txt"), "Edit7=65\n");
    Write(Path("big.uc3842"), "uc3842-design=1\n" + QByteArray(kDesignFileBytes, 'x'));
    Write(Path("exact.uc3842"),
          "uc3842-design=1\nEdit7=65\n" + QByteArray(kDesignFileBytes - 25, '\n'));
    QDir(folder.path()).mkdir("folder.uc3842");
    ASSERT_EQ(mkfifo(Path("pipe.uc3842").toLocal8Bit().constData(), 0600), 0);
    struct Case {
        QString file;
        const char* message; // empty: opened
    };
    const Case cases[] = {
        {"missing.uc3842", "Soubor „missing.uc3842“ neexistuje."},
        {"folder.uc3842", "„folder.uc3842“ je složka, ne soubor návrhu UC3842."},
        {"pipe.uc3842", "„pipe.uc3842“ není obyčejný soubor, ale zařízení nebo roura."},
        {"big.uc3842", "Soubor „big.uc3842“ je větší než 1 MB, takže to není návrh UC3842."},
        {"notes.txt", "Soubor „notes.txt“ nelze otevřít. Soubor není návrh UC3842: jeho první "
                      "řádek není „uc3842-design=1“."},
        {"exact.uc3842", ""},
    };
    Type("Edit1", "7");
    answer = DesignDocument::Answer::Discard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        told.clear();
        failures.clear();
        const bool opened = doc->OpenFile(Path(c.file));
        EXPECT_EQ(opened, *c.message == '\0');
        if (opened) {
            EXPECT_TRUE(told.isEmpty());
            EXPECT_EQ(Input("Edit7")->text(), "65");
            continue;
        }
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0], QString::fromUtf8(c.message));
        EXPECT_TRUE(failures[0]);
        EXPECT_EQ(Input("Edit1")->text(), "7");
        EXPECT_EQ(dlg->windowTitle(), "UC3842... *");
    }
    // A file that cannot be read (root reads every file, so only for another user).
    if (geteuid() != 0) {
        Write(Path("locked.uc3842"), "uc3842-design=1\n");
        ASSERT_TRUE(QFile::setPermissions(Path("locked.uc3842"), QFileDevice::WriteOwner));
        told.clear();
        EXPECT_FALSE(doc->OpenFile(Path("locked.uc3842")));
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].startsWith(QString::fromUtf8("Soubor „locked.uc3842“ nelze přečíst (")))
            << told[0].toStdString();
    }
}

TEST_F(DocumentTest, AFileReadInPartIsToldAndNotSavedOverUnasked) {
    Write(Path("new.uc3842"), "uc3842-design=2\nEdit7=65\nCoreName=E 25\n");
    ASSERT_TRUE(doc->OpenFile(Path("new.uc3842")));
    EXPECT_EQ(Input("Edit7")->text(), "65");
    ASSERT_EQ(told.size(), 1);
    EXPECT_FALSE(failures[0]);
    EXPECT_TRUE(told[0].startsWith(QString::fromUtf8("Návrh „new.uc3842“ je otevřen jen zčásti. "
                                                     "Návrh je ve formátu verze 2")))
        << told[0].toStdString();
    nextFile.clear();
    EXPECT_FALSE(doc->Save());
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(Read(Path("new.uc3842")), "uc3842-design=2\nEdit7=65\nCoreName=E 25\n");
}

// A failed write says why, and the file that was there stays whole.
TEST_F(DocumentTest, AFailedSaveSaysWhyAndKeepsTheOldFile) {
    nextFile = Path("z.uc3842");
    ASSERT_TRUE(doc->Save());
    const QByteArray before = Read(Path("z.uc3842"));

    // A write cut short: the file size limit of the process (as a full disk would).
    Input("Edit7")->Assign(QString(8000, u'5'));
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = doc->Save();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(written);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QString::fromUtf8("Návrh se nepodařilo uložit do souboru "
                                                     "„z.uc3842“: zápis selhal (")))
        << told[0].toStdString();
    EXPECT_TRUE(told[0].endsWith(QString::fromUtf8("Dosavadní soubor zůstal, jak byl.")));
    EXPECT_EQ(Read(Path("z.uc3842")), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"z.uc3842"});
    EXPECT_TRUE(doc->IsModified());

    // A folder that is not there.
    nextFile = Path("missing/y.uc3842");
    EXPECT_FALSE(doc->SaveAs());
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[1].startsWith(QString::fromUtf8("Návrh se nepodařilo uložit do souboru "
                                                     "„y.uc3842“: soubor nelze otevřít ani "
                                                     "vytvořit (")))
        << told[1].toStdString();
    EXPECT_EQ(doc->FilePath(), Path("z.uc3842"));
}

TEST(DesignArgument, OnlyOneDesignFileIsTaken) {
    const QString usage =
        QString::fromUtf8("Program otevírá jen soubor návrhu: uc3842 [soubor.uc3842].");
    struct Case {
        QStringList arguments;
        QString path;
        QString refusal;
    };
    const Case cases[] = {
        {{}, {}, {}},
        {{"zdroj.uc3842"}, "zdroj.uc3842", {}},
        {{"/tmp/a b/č.uc3842"}, "/tmp/a b/č.uc3842", {}},
        {{"-"}, "-", {}},
        {{"--", "-reverse"}, "-reverse", {}},
        {{"-reverse"}, {}, QString::fromUtf8("Neznámá volba „-reverse“. ") + usage},
        {{"-stylesheet", "x.qss"}, {}, QString::fromUtf8("Neznámá volba „-stylesheet“. ") + usage},
        {{"a.uc3842", "--platform"}, {}, QString::fromUtf8("Neznámá volba „--platform“. ") + usage},
        {{"a.uc3842", "b.uc3842"},
         {},
         QString::fromUtf8("Zadáno je více souborů (2), program otevře jen jeden. ") + usage},
        {{""}, {}, QString::fromUtf8("Prázdný název souboru. ") + usage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const DesignArgument argument = ReadDesignArgument(c.arguments);
        EXPECT_EQ(argument.path, c.path);
        EXPECT_EQ(argument.refusal, c.refusal);
    }
}

TEST_F(DocumentTest, ARefusedCommandLineIsToldAndTheInitialDesignOpens) {
    doc->OpenArgument(ReadDesignArgument({"-reverse"}));
    doc->OpenArgument({Path("missing.uc3842"), {}});
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0], QString::fromUtf8("Neznámá volba „-reverse“. Program otevírá jen soubor "
                                         "návrhu: uc3842 [soubor.uc3842]. Otevřen je výchozí "
                                         "návrh."));
    EXPECT_EQ(told[1], QString::fromUtf8("Soubor „missing.uc3842“ neexistuje. Otevřen je výchozí "
                                         "návrh."));
    EXPECT_EQ(doc->CurrentDesign().size(), dlg->Model().InitialFields().size());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(dlg->windowTitle(), "UC3842...");
}

TEST_F(DocumentTest, AFileDroppedOnTheWindowOpens) {
    Write(Path("d.uc3842"), "uc3842-design=1\nEdit8=5000\n");
    dlg->show();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Path("d.uc3842"))});
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dlg.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dlg.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    QCoreApplication::processEvents(); // the file opens once the drop is over
    EXPECT_EQ(Input("Edit8")->text(), "5000");
    EXPECT_EQ(doc->FilePath(), Path("d.uc3842"));

    // Two files, or a text, are no design to open.
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(Path("d.uc3842")), QUrl::fromLocalFile(Path("e.uc3842"))});
    QDragEnterEvent refused(QPoint(300, 200), Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    refused.ignore();
    QCoreApplication::sendEvent(dlg.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(DocumentTest, TheCommandsAreTheWindowsWithTheirKeysAndCzechTexts) {
    QStringList texts;
    for (const QAction* action : doc->Actions())
        texts << action->text() + " " + action->shortcut().toString(QKeySequence::PortableText);
    QStringList expected = {QString::fromUtf8("Otevřít návrh… Ctrl+O"),
                            QString::fromUtf8("Uložit návrh Ctrl+S"),
                            QString::fromUtf8("Uložit návrh jako… Ctrl+Shift+S"),
                            QString::fromUtf8("Tisk návrhu… Ctrl+P")};
    if (!DesignDocument::BrowserEditionAddress().isEmpty())
        expected << QString::fromUtf8("Kopírovat odkaz pro prohlížeč Ctrl+L");
    expected << QString::fromUtf8("Návrh transformátoru Ctrl+T");
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(dlg->actions(), doc->Actions());
    EXPECT_EQ(dlg->contextMenuPolicy(), Qt::ActionsContextMenu);
    QToolButton* button = doc->MenuButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->accessibleName(), QString::fromUtf8("Návrh"));
    EXPECT_EQ(button->menu()->actions(), doc->Actions());
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);

    // Ctrl+S typed in a field saves.
    dlg->show();
    QApplication::setActiveWindow(dlg.get());
    Type("Edit7", "65");
    nextFile = Path("k.uc3842");
    QTest::keyClick(Input("Edit7"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Read(Path("k.uc3842")), "uc3842-design=1\nEdit7=65\n");
    EXPECT_EQ(Input("Edit7")->text(), "65");
}

// A file's fields with a line break, a carriage return, a tab, a NUL and a lone surrogate: each
// shows every character at its place, the ticks leave the texts and their undo alone, the report
// shows the marks, and an edit of the mark's selection is undone to the text the file gave.
TEST_F(DocumentTest, AFieldHoldingACharacterThatCannotShowAsItIsKeepsIt) {
    const std::pair<const char*, std::u16string> texts[] = {
        {"Edit1", u"1\n000"},
        {"Edit2", u"2\r5"},
        {"Edit3", u"\t3"},
        {"Edit4", std::u16string(u"4\0"
                                 u"2",
                                 3)},
        {"Edit5", std::u16string{u'5', u'\xD800'}},
    };
    Design design = InitialDesign();
    for (DesignField& field : design)
        for (const auto& [control, text] : texts)
            if (field.control == control) field.text = text;
    Write(Path("marks.uc3842"), QByteArray::fromStdString(DesignFile(design)));
    ASSERT_TRUE(doc->OpenFile(Path("marks.uc3842")));
    for (int tick = 0; tick < 2; ++tick) {
        for (const auto& [control, text] : texts) {
            SCOPED_TRACE(control);
            EXPECT_EQ(Input(control)->Text().toStdU16String(), text);
            EXPECT_EQ(Input(control)->text().toStdU16String(), ShownText(text));
            EXPECT_TRUE(Input(control)->CanUndo()); // the opening, still an undo step
        }
        EXPECT_FALSE(doc->IsModified());
        Tick();
    }
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].text, u"'1\u240A000' is not a valid floating point value.");

    TSpinEdit* field = Input("Edit1");
    field->setFocus();
    field->setSelection(1, 1);
    QTest::keyClicks(field, QStringLiteral("5"));
    EXPECT_EQ(dlg->Text("Edit1"), "15000");
    EXPECT_TRUE(doc->IsModified());
    field->Undo();
    EXPECT_EQ(dlg->Text("Edit1"), "1\n000");
    EXPECT_EQ(field->selectedText(), QString(QChar(0x240A)));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(DesignFile(doc->CurrentDesign()), DesignFile(design));
}

TEST_F(DocumentTest, TheBrowserLinkCarriesTheSameDesignAsTheFile) {
    Type("Edit7", "59.6");
    Input("SpinEdit11")->Assign(QString::fromUtf8("1\n000 é&#"));
    const Design design = doc->CurrentDesign();
    for (const QString& address : {QStringLiteral("https://example.org/uc3842/"),
                                   QStringLiteral("https://example.org/uc3842/index.html#old")}) {
        const QString link = DesignDocument::BrowserLink(address, design);
        EXPECT_EQ(link, QStringLiteral("https://example.org/uc3842/") +
                            (address.contains("index") ? "index.html" : "") +
                            "#uc3842-design=1&Edit7=59.6&SpinEdit11=1%5Cu000A000%20%C3%A9%26%23");
        const DesignReading reading = ReadDesignFragment(link.section(u'#', 1).toStdString());
        EXPECT_EQ(DesignFile(reading.Opened(InitialDesign())), DesignFile(design));
    }
    // The build's address, where it names one: the command copies the link.
    if (DesignDocument::BrowserEditionAddress().isEmpty()) {
        EXPECT_EQ(doc->BrowserLink(), QString());
        return;
    }
    EXPECT_EQ(doc->BrowserLink(),
              DesignDocument::BrowserLink(DesignDocument::BrowserEditionAddress(), design));
    dlg->show();
    QApplication::setActiveWindow(dlg.get());
    QTest::keyClick(Input("Edit7"), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), doc->BrowserLink());
}

// The text of a PDF as pdftotext reads it, "(...)" with the reason if it cannot. Started with
// posix_spawnp, not QProcess: QProcess starts a program with clone(CLONE_PIDFD), which qemu-user
// refuses (EINVAL), and the arm64 build's tests run under qemu-user.
QString PdfText(const QString& pdf) {
    std::string file = QFile::encodeName(pdf).toStdString();
    std::string program = "pdftotext", to_stdout = "-";
    char* argv[] = {program.data(), file.data(), to_stdout.data(), nullptr};
    int out[2];
    if (pipe(out) != 0) return QStringLiteral("(no pipe)");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (error != 0) {
        close(out[0]);
        return QStringLiteral("(pdftotext did not start: %1)")
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
    QByteArray text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0) text.append(buffer, got);
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("(pdftotext failed: status %1)").arg(status);
    return QString::fromUtf8(text);
}

TEST_F(DocumentTest, ThePrintedSheetHoldsEveryFieldOnOnePage) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext (poppler-utils) is needed";
    // The lowest input voltage above the highest: a design out of its formulas' range.
    Write(Path("zdroj-65W.uc3842"), "uc3842-design=1\nEdit7=65\nSpinEdit9=4.5\nSpinEdit1=400\n");
    ASSERT_TRUE(doc->OpenFile(Path("zdroj-65W.uc3842")));
    const QString pdf = Path("sheet.pdf");
    doc->SetPrinterSetup([&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    doc->SetClock([] { return QDateTime(QDate(2026, 12, 31), QTime(15, 4)); });
    ASSERT_EQ(dlg->Text("Edit9"), "0");
    ASSERT_TRUE(doc->Print());
    EXPECT_TRUE(reports.empty());
    EXPECT_NE(dlg->Text("Edit9"), "0") << "the results are computed before printing";

    const QString text = PdfText(pdf);
    QString flat = text;
    flat.replace(u'\n', u' ');
    for (const QString& expected :
         {QStringLiteral("UC3842..."), QString::fromUtf8("Soubor: zdroj-65W.uc3842"),
          QStringLiteral("Datum: 31. 12. 2026 15:04"), QStringLiteral("Vstupy"),
          QString::fromUtf8("Výsledky")})
        EXPECT_TRUE(flat.contains(expected)) << expected.toStdString();
    for (const std::string_view caption : PageCaptions())
        EXPECT_TRUE(text.contains(QString::fromUtf8(caption.data(), std::ssize(caption))));
    // Every field with its label, and its text as the window holds it (the results computed).
    for (const FormControl& c : FormControls()) {
        if (c.kind == ControlKind::Note) continue;
        const QString caption = QString::fromUtf8(c.caption.data(), std::ssize(c.caption));
        const QString value = QString::fromStdString(dlg->Text(c.name));
        EXPECT_TRUE(flat.contains(caption)) << c.name;
        EXPECT_TRUE(flat.contains(value)) << c.name;
    }
    EXPECT_TRUE(text.contains("4.5"));
    // Every warning of the window's signs, with its field's label, however the lines break.
    QString bare = text;
    bare.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(bare.contains(QString::fromUtf8("Upozornění")));
    ASSERT_FALSE(dlg->Warnings().empty());
    bool voltages = false;
    for (const DesignWarning& warning : dlg->Warnings()) {
        const auto control =
            std::find_if(FormControls().begin(), FormControls().end(),
                         [&](const FormControl& c) { return c.name == warning.control; });
        if (control == FormControls().end()) continue; // the transformer design window's

        QString row = QString::fromUtf8(control->caption.data(), std::ssize(control->caption)) +
                      QString::fromStdString(warning.message);
        row.remove(QRegularExpression(QStringLiteral("\\s")));
        EXPECT_TRUE(bare.contains(row)) << row.toStdString();
        voltages = voltages || warning.control == "SpinEdit1";
    }
    EXPECT_TRUE(voltages) << "the input voltages' warning";
    // The pages on one sheet, the transformer design window on the next.
    EXPECT_EQ(text.count(u'\f'), 2) << text.toStdString();
    EXPECT_FALSE(text.section(u'\f', 0, 0).contains(QString::fromUtf8("Návrh transformátoru")));
    EXPECT_TRUE(text.section(u'\f', 1, 1).contains(QString::fromUtf8("Návrh transformátoru")));

    // Still the pages on one sheet, and the whole text, with the longest text a field holds.
    Input("Edit1")->Assign(QString(static_cast<qsizetype>(FieldRules::kTextLimit), u'7'));
    ASSERT_TRUE(doc->Print());
    QString longest = PdfText(pdf);
    EXPECT_EQ(longest.count(u'\f'), 2);
    longest.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(longest.contains(QStringLiteral("A[mm]") +
                                 QString(static_cast<qsizetype>(FieldRules::kTextLimit), u'7') +
                                 QStringLiteral("B[mm]")));
}

} // namespace
} // namespace uc3842
