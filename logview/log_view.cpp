#include "logview/log_view.h"

#include "wellfile/wellfile.h"

namespace vt {

LogView::LogView(QWidget* parent) : QWidget(parent) {}
LogView::~LogView() = default;
void LogView::setModel(WellModel*) {}
void LogView::reloadWindow() {}
int LogView::scrollValue() const { return 0; }
void LogView::setScrollValue(int) {}
int LogView::visibleRows() const { return 25; }

} // namespace vt
