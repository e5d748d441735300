// The program's message boxes: every box under the one title (the wide-paper
// refusal under its own), OK for a message, Yes/No and Yes/No/Cancel
// questions answered by real clicks and keys on the box the user sees.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

#include "support/test_app.h"
#include "widgets/message_box_sink.h"

using namespace vt;

namespace {

struct Seen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Answers the next box that shows: records it, then `act` on it.
void whenShown(Seen& seen, std::function<void(QMessageBox&)> act) {
    QTimer::singleShot(0, [&seen, act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
        act(*box);
    });
}

void click(QMessageBox& box, QMessageBox::StandardButton b) {
    QTest::mouseClick(box.button(b), Qt::LeftButton);
}

} // namespace

TEST(MessageBoxSink, MessagesAndQuestionsShowUnderTheProgramsTitle) {
    test::testApp();
    MessageBoxSink sink;
    Seen seen;
    whenShown(seen, [](QMessageBox& b) { click(b, QMessageBox::Ok); });
    sink.message("Import complete");
    EXPECT_EQ(seen.title, "VT");
    EXPECT_EQ(seen.text, "Import complete");
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);

    // Yes/No: each button gives its answer.
    for (auto [button, expected] : {std::pair{QMessageBox::Yes, true}, std::pair{QMessageBox::No, false}}) {
        whenShown(seen, [b = button](QMessageBox& box) { click(box, b); });
        EXPECT_EQ(sink.askYesNo("Replace the file?"), expected);
        EXPECT_EQ(seen.title, "VT");
        EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    }

    // The few messages that always had an icon or a title of their own.
    whenShown(seen, [](QMessageBox& b) { click(b, QMessageBox::Ok); });
    sink.message("Paper width should be greater than 11.5 inch wide.");
    EXPECT_EQ(seen.title, "Paper Size Error");
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    whenShown(seen, [](QMessageBox& b) { click(b, QMessageBox::Ok); });
    sink.message("Cannot create a well in this directory.");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
}

// A three-way question: each button, and Escape, which cancels rather than
// answering No.
TEST(MessageBoxSink, YesNoCancelGivesEachAnswer) {
    test::testApp();
    MessageBoxSink sink(nullptr, "VT");
    Seen seen;
    for (auto [button, expected] :
         {std::pair{QMessageBox::Yes, Answer::Yes}, std::pair{QMessageBox::No, Answer::No},
          std::pair{QMessageBox::Cancel, Answer::Cancel}}) {
        whenShown(seen, [b = button](QMessageBox& box) { click(box, b); });
        EXPECT_EQ(sink.askYesNoCancel("Do you want to add this word to the dictionary?"), expected);
        EXPECT_EQ(seen.title, "VT");
        EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    whenShown(seen, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(sink.askYesNoCancel("Save the changes?"), Answer::Cancel);
}
