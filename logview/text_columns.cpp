/*
 * Keeps the log's lithology, engineering and extra texts as a reusable pool of DisplayLabel slots,
 * loaded from the well's text files for the rows in view, then painted and hit-tested.
 * windowLoaded hides every slot and reloads; updateLithologyTextColumn itself only adds labels.
 * storeDisplayLabelToDisk turns an edited label's pixels back into twips and its line breaks back
 * into CR LF, lets a callback set a lithology interval, writes the record and rechecks the cached
 * depth records. The reading and writing routines log std::exception failures instead of passing
 * them on.
 */
#include "logview/text_columns.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <exception>

#include <QFontMetrics>
#include <QPainter>

#include "wellfile/depth_record_check.h"
#include "wellfile/error_log.h"
#include "wellfile/text_fields.h"
#include "wellfile/wellfile.h"
#include "widgets/qt_text.h"

namespace vt::logview {
namespace {

// Labels show a carriage return kept in a stored text as a line break.
QString captionOf(const std::string& text) {
    QString s = qt::fromUtf8(text);
    // CR LF is replaced before a lone CR, otherwise each CR LF would become two line breaks.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

int twipsToPixels(int twips) {
    return int(std::lround(double(twips) / kTwipsPerPixel));
}

} // namespace

// Tested from the right: at or past kExtraTextFrom is extra, past kEngineeringTextUpTo is
// lithology, anything further left is engineering.
TextKind textKindAtLeft(int leftPx) {
    if (leftPx >= kExtraTextFrom) return TextKind::Extra;
    if (leftPx > kEngineeringTextUpTo) return TextKind::Lithology;
    return TextKind::Engineering;
}

QFont labelFontOf(int pointSize) {
    QFont f(QStringLiteral("Arial"));
    // A size of 0 or below falls back to 8.25 points; at 96 dpi 8.25 points give 11 pixels and 10
    // points give 13.
    const double points = pointSize > 0 ? pointSize : 8.25;
    f.setPixelSize(std::max(1, int(std::lround(points * 96.0 / 72.0))));
    return f;
}

int lithoTextHeight(const QString& caption, int pointSize, int labelWidthPx) {
    // The wrap width is the label width less 18 twips per point, at least one pixel; the height
    // limit is effectively unbounded, so the rect grows to fit every wrapped line.
    const int width = std::max(1, labelWidthPx - twipsToPixels(18 * std::max(pointSize, 0)));
    const QFontMetrics metrics(labelFontOf(pointSize));
    return metrics.boundingRect(QRect(0, 0, width, INT_MAX / 2), Qt::TextWordWrap | Qt::AlignLeft, caption)
        .height();
}

bool storeDisplayLabelToDisk(const WellModel& model, std::vector<DepthRecord>& cache, DisplayLabel& label,
                             int record, const AskInterval& askInterval) {
    // Record 0 or below, or a closed model, stores nothing and reports false.
    if (record <= 0 || !model.isOpen()) return false;
    try {
        const TextKind kind = label.kind();
        const TextKindInfo& info = textKindInfo(kind);
        const fs::path file = model.file(info.extension);
        // A record past the end of the pool (or a pool not written yet) reads as free.
        TextRecord rec = kind == TextKind::Lithology && record <= recordCount(file, info.recordLength)
                             ? readTextRecord(file, kind, record)
                             : TextRecord(kind);
        // Reverses captionOf: line breaks become CR LF, then the text is encoded as UTF-8.
        auto stored = [](const QString& caption) {
            QString s = caption;
            s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
            return qt::toUtf8(s);
        };
        if (kind == TextKind::Lithology) {
            // An in-use record (flag -1) offers its current interval to askInterval, a free one
            // offers 0 to 0; without a callback the answer is unconfirmed and the interval stays.
            const bool inUse = rec.inUseFlag() == -1;
            const IntervalAnswer answer = askInterval ? askInterval(inUse ? rec.intervalTop() : 0.0f,
                                                                    inUse ? rec.intervalBottom() : 0.0f)
                                                      : IntervalAnswer{};
            if (answer.confirmed) {
                rec.setInterval(answer.from, answer.to);
                label.caption = captionOf(formatLithoText(answer.from, answer.to, stored(label.caption)));
                // The caption now carries the interval, so its height is measured again at the
                // label's own width.
                label.rect.setHeight(lithoTextHeight(label.caption, label.fontSize, label.rect.width()));
            }
            label.rightJustified = false;
        } else {
            rec.setLeftTwips(float(label.rect.left() * kTwipsPerPixel));
        }
        const std::string caption = stored(label.caption);
        // Engineering and extra texts carry their alignment as a leading .R or .L marker;
        // lithology texts carry none.
        const std::string prefix = kind == TextKind::Lithology ? "" : (label.rightJustified ? ".R" : ".L");
        // In use when the text written, alignment marker included, is not
        // blank: an engineering or extra text is never left marked free.
        rec.storeText(prefix + caption);
        rec.setHeightTwips(std::int16_t(label.rect.height() * kTwipsPerPixel));
        rec.setWidthTwips(std::int16_t(label.rect.width() * kTwipsPerPixel));
        rec.setFontSize(std::int16_t(label.fontSize));
        writeTextRecord(file, record, rec);
        // After writing, the cached depth records are checked again against the well's files.
        checkDepthRecords(cache, model.paths);
        return kind == TextKind::Lithology;
    } catch (const std::exception& e) {
        writeErrorLog(kStoreDisplayLabelLabel, 0, e.what());
        return false;
    }
}

// Reuses the first hidden slot, else appends one; the slot stays hidden until the caller fills it,
// so one left unfilled is handed out again next time.
int TextColumns::takeLabel() {
    for (std::size_t i = 0; i < labels_.size(); ++i)
        if (!labels_[i].visible) return int(i);
    labels_.emplace_back();
    return int(labels_.size() - 1);
}

void TextColumns::hideAll() {
    for (DisplayLabel& l : labels_) {
        l.visible = false;
        l.record = 0;
    }
}

void TextColumns::windowLoaded(const LogFrame& frame) {
    hideAll();
    updateLithologyTextColumn(frame);
}

void TextColumns::updateLithologyTextColumn(const LogFrame& frame) {
    // Labels already shown are not hidden here; windowLoaded hides them first.
    if (!frame.model || !frame.model->isOpen()) return;
    const WellModel& model = *frame.model;
    try {
        const fs::path litho = model.file(textKindInfo(TextKind::Lithology).extension);
        const fs::path eng = model.file(textKindInfo(TextKind::Engineering).extension);
        const fs::path extra = model.file(textKindInfo(TextKind::Extra).extension);
        const int v = frame.base();
        // last is the last visible row or the last cache element, whichever comes first.
        const int last = std::min<int>(v + frame.r - 1, int(frame.cache.size()) - 1);

        auto note = [&](TextKind kind, const fs::path& file, int r, int y) {
            const int index = takeLabel();
            const TextRecord rec = readTextRecord(file, kind, r);
            if (rec.isFree()) return; // stays hidden and is taken by the next text
            DisplayLabel& l = labels_[std::size_t(index)];
            l.fontSize = rec.fontSize();
            l.rightJustified = rec.rightJustified();
            l.caption = captionOf(cleanText(rec.labelText()));
            l.rect = QRect(twipsToPixels(int(std::lround(rec.leftTwips()))), y,
                           twipsToPixels(rec.widthTwips()), twipsToPixels(rec.heightTwips()));
            l.record = r;
            l.visible = true;
        };

        for (int i = 0; i <= last; ++i) {
            const DepthRecord& row = frame.cache[std::size_t(i)];
            // The loop starts at element 0, not v, so records above the top row get a negative
            // top: with v = 3, element 1 lands two rows above; a text begun above the window still
            // shows the part that reaches into it.
            const int y = (i - v) * kRowHeight;
            if (const int r = row.lithoText(); r > 0) {
                const int index = takeLabel();
                const TextRecord rec = readTextRecord(litho, TextKind::Lithology, r);
                if (!rec.isFree()) {
                    DisplayLabel& l = labels_[std::size_t(index)];
                    l.fontSize = rec.fontSize();
                    l.rightJustified = false;
                    const std::string caption =
                        formatLithoText(rec.intervalTop(), rec.intervalBottom(), cleanText(rec.storedText()));
                    l.caption = captionOf(caption);
                    int height = twipsToPixels(rec.heightTwips());
                    // With a non-zero interval the height is measured from the wrapped caption;
                    // with both depths 0 the stored height in twips is used.
                    if (!(rec.intervalTop() == 0 && rec.intervalBottom() == 0))
                        height = lithoTextHeight(l.caption, l.fontSize);
                    l.rect = QRect(kLithoTextLeft, y, kLithoTextWidth, height);
                    l.record = r;
                    l.visible = true;
                }
            }
            // Each row has engineering slots 1 to 4 and one extra text; a record number of 0 or
            // below means no text.
            for (int slot = 1; slot <= 4; ++slot)
                if (const int r = row.engText(slot); r > 0) note(TextKind::Engineering, eng, r, y);
            if (const int r = row.extraText(); r > 0) note(TextKind::Extra, extra, r, y);
        }
    } catch (const std::exception& e) {
        // The texts placed so far stay shown.
        writeErrorLog(kUpdateLithologyTextLabel, 0, e.what());
    }
}

int TextColumns::labelAt(QPoint point) const {
    // Searched from the last label down, the reverse of paint's order, so the label drawn on top
    // wins; -1 when none contains the point.
    for (int i = int(labels_.size()) - 1; i >= 0; --i)
        if (labels_[std::size_t(i)].visible && labels_[std::size_t(i)].rect.contains(point)) return i;
    return -1;
}

void TextColumns::paint(QPainter& p, const LogFrame&) {
    p.save();
    p.setPen(Qt::black);
    p.setBackgroundMode(Qt::TransparentMode);
    for (const DisplayLabel& l : labels_) {
        if (!l.visible || l.rect.width() <= 0 || l.rect.height() <= 0) continue;
        p.setFont(labelFontOf(l.fontSize));
        const int align =
            (l.rightJustified ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop | Qt::TextWordWrap;
        if (l.kind() != TextKind::Lithology) {
            // Notes lie over the curve tracks: a pale backing under the words
            // alone keeps them legible where a curve runs under them.
            const QRect words =
                p.boundingRect(l.rect, align, l.caption).intersected(l.rect).adjusted(-1, 0, 1, 0);
            p.fillRect(words, QColor(255, 255, 255, 210));
        }
        p.drawText(l.rect, align, l.caption);
    }
    p.restore();
}

} // namespace vt::logview
