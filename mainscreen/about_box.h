#pragma once
// The about box (form About): "About VT for Windows", the product notice, the
// version as "Ver major.minor.revision" and "Exit".

#include <QDialog>

class QLabel;
class QTextEdit;

namespace vt::mainscreen {

// "Ver 1.0.0": the version of this build.
QString aboutVersionText();
// The product notice shown in the box.
QString productNotice();

class About : public QDialog {
    Q_OBJECT
public:
    explicit About(QWidget* parent = nullptr);

    QTextEdit* text1 = nullptr;
    QLabel* Label1 = nullptr;
};

} // namespace vt::mainscreen

namespace vt {
using namespace vt::mainscreen;
} // namespace vt
