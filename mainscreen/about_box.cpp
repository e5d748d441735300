/*
 * Builds the modal about dialog: a read-only, centred product notice, the version line from the
 * build's version constants beneath it, and an Exit button that accepts the dialog. The dialog
 * sizes itself to its layout and is then moved to the middle of the primary screen.
 */
#include "mainscreen/about_box.h"

#include "wellfile/version.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vt::mainscreen {

QString aboutVersionText() {
    return QStringLiteral("Ver %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

QString productNotice() {
    return QStringLiteral("VT - Veltrum well log editor, viewer and plotter\n\n"
                          "For well-site geologists and mud loggers: keeps the strip log of a well - "
                          "drilling and gas data, wireline curves, lithology, symbols, depth-column items "
                          "and sample descriptions - and shows, prints and exports it.\n\n"
                          "Copyright (c) the Veltrum developers. All rights reserved.");
}

About::About(QWidget* parent) : QDialog(parent) {
    setObjectName("About");
    setWindowTitle("About VT for Windows");
    setModal(true);

    text1 = new QTextEdit(this);
    text1->setObjectName("Text1");
    text1->setReadOnly(true);
    QFont f = text1->font();
    f.setPointSize(10);
    text1->setFont(f);
    text1->setPlainText(productNotice());
    // setAlignment acts on the paragraphs under the selection, so the whole notice is selected
    // first to centre every paragraph.
    text1->selectAll();
    text1->setAlignment(Qt::AlignCenter);
    // The selection is then dropped and the cursor put at the start, so the box opens with nothing
    // highlighted and shows the top of the notice.
    QTextCursor c = text1->textCursor();
    c.clearSelection();
    c.movePosition(QTextCursor::Start);
    text1->setTextCursor(c);
    text1->setMinimumSize(380, 170);

    Label1 = new QLabel(aboutVersionText(), this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);

    auto* exit = new QPushButton("Exit", this);
    exit->setObjectName("Command1");
    exit->setDefault(true);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exit);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text1);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
    // This must come before the centring below, which reads the dialog's rectangle from the size
    // chosen here.
    adjustSize();

    // Centred on the screen.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        // Without a primary screen this is skipped and the dialog stays where Qt places it.
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

} // namespace vt::mainscreen
