// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/instructor/SituationDialogs.h"

#include "core/FormatSimTime.h"
#include "core/Simulator.h"
#include "core/SituationFile.h"
#include "ui/host/QtLanguage.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

namespace jaderna {

namespace fs = std::filesystem;

namespace {

// Text ids, looked up through the simulator's LangStr, for the dialogs' titles, column headings,
// buttons, the timeline's marker and the file filter.
constexpr int kIdOtevrit = 1037;   // the open dialog's title
constexpr int kIdSoubor = 1038;
constexpr int kIdSimCas = 1039;
constexpr int kIdUlozeno = 1040;
constexpr int kIdJinySoubor = 1041;
constexpr int kIdTlOtevrit = 1042;
constexpr int kIdZrusit = 1043;
constexpr int kIdOsa = 1044;
constexpr int kIdZasah = 1045;
constexpr int kIdVratit = 1046;
constexpr int kIdFiltr = 1048;
// The headings of the timeline's tiers, the newest last: every 10 s, every
// minute, every 10 minutes.
constexpr int kIdVrstvy[] = {1051, 1050, 1047};

QString T(const Simulator& sim, int id)
{
    return QString::fromStdString(sim.LangStr(id));
}

// Rows a little taller than their text: the underscores of the file names
// stand below the letters, where a row of the text's own height cuts them.
class VyssiRadky : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Each row gets 4 px more than the default delegate asks for.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(s.height() + 4);
        return s;
    }
};

// When a situation was saved, as its file has it ("14.03.2026 10:22:05"),
// written the language's way; a text that is no such date as it stands.
QString SavedAt(const std::string& saved, std::uint8_t jazyk)
{
    const QString text = QString::fromStdString(saved);
    // Only this exact day-first form is read; anything else, an empty text included, is shown
    // unchanged.
    const QDateTime t = QDateTime::fromString(text, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    if (!t.isValid())
        return text;
    // The language's short date, with the whole year.
    const QLocale locale = LocaleOfLanguage(jazyk);
    // A short format with a two-digit year such as "dd.MM.yy" becomes "dd.MM.yyyy"; one that
    // already has "yyyy" is left alone. The time is always shown as 24-hour HH:mm:ss, whatever the
    // locale.
    QString datum = locale.dateFormat(QLocale::ShortFormat);
    if (!datum.contains(QStringLiteral("yyyy")))
        datum.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return locale.toString(t.date(), datum) + QLatin1Char(' ') + t.time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

OpenSituationDialog::OpenSituationDialog(const Simulator& sim, const fs::path& folder, QWidget* parent)
    : QDialog(parent), sim_(sim), folder_(folder)
{
    setObjectName(QStringLiteral("OpenSituationDialog"));
    // The dialog deletes itself once closed, so callers must not keep a pointer to it past that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T(sim, kIdOtevrit));
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("SituationList"));
    list_->setHeaderLabels({T(sim, kIdSoubor), T(sim, kIdSimCas), T(sim, kIdUlozeno)});
    list_->setRootIsDecorated(false);
    list_->setAllColumnsShowFocus(true);
    list_->setItemDelegate(new VyssiRadky(list_));

    std::vector<fs::path> files;
    std::error_code ec;
    // With the error_code overloads a missing or unreadable folder gives an empty list instead of
    // an exception, and an error partway stops the listing there.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".situation" && it->is_regular_file(ec))
            files.push_back(it->path());
    std::sort(files.begin(), files.end(), std::greater<>()); // newest first: names begin with the date
    for (const fs::path& f : files) {
        QStringList sloupce{QString::fromStdString(f.filename().string())};
        // A file whose header cannot be read is still listed and can still be chosen; only its
        // time and saved columns show "?".
        try {
            const SituationHeader h = ReadSituationHeader(f);
            sloupce << QString::fromStdString(h.time) << SavedAt(h.saved, sim.Jazyk);
        } catch (const SituationFileError&) {
            sloupce << QStringLiteral("?") << QStringLiteral("?");
        }
        auto* item = new QTreeWidgetItem(list_, sloupce);
        // The full path rides in column 0's UserRole; Choose reads it back from there.
        item->setData(0, Qt::UserRole, QString::fromStdString(f.string()));
    }
    // The first, newest file is preselected, so Open or Enter works at once.
    if (list_->topLevelItemCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(0));
    for (int c = 0; c < 3; ++c)
        list_->resizeColumnToContents(c);
    // Activating a row (double-click or Enter) does the same as the Open button.
    connect(list_, &QTreeWidget::itemActivated, this, [this] { Choose(); });

    auto* buttons = new QDialogButtonBox(this);
    auto* open = buttons->addButton(T(sim, kIdTlOtevrit), QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("OpenButton"));
    auto* other = buttons->addButton(T(sim, kIdJinySoubor), QDialogButtonBox::ActionRole);
    other->setObjectName(QStringLiteral("OtherFileButton"));
    buttons->addButton(T(sim, kIdZrusit), QDialogButtonBox::RejectRole);
    connect(open, &QPushButton::clicked, this, [this] { Choose(); });
    connect(other, &QPushButton::clicked, this, [this] { OtherFile(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    // Wide enough for the columns' texts in the language.
    int sirka = 2 * list_->frameWidth() + list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < 3; ++c)
        sirka += list_->columnWidth(c);
    const QMargins m = layout->contentsMargins();
    resize(std::max(560, sirka + m.left() + m.right()), 320);
}

void OpenSituationDialog::Choose()
{
    // With no current item, for example an empty folder, nothing happens and the dialog stays
    // open.
    const QTreeWidgetItem* item = list_->currentItem();
    if (!item)
        return;
    // The path is copied out before accept(), then chosen is emitted with that copy.
    const QString path = item->data(0, Qt::UserRole).toString();
    accept();
    emit chosen(path);
}

void OpenSituationDialog::OtherFile()
{
    // The file dialog is parented to this dialog's parent, not to this dialog, so it is not a
    // child of the dialog it closes by accept() once a file is picked; cancelling it leaves the
    // open dialog as it was.
    auto* d = new QFileDialog(parentWidget(), windowTitle(), QString::fromStdString(folder_.string()),
                              T(sim_, kIdFiltr));
    d->setObjectName(QStringLiteral("OtherSituationDialog"));
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setFileMode(QFileDialog::ExistingFile);
    d->setAttribute(Qt::WA_DeleteOnClose);
    connect(d, &QFileDialog::fileSelected, this, [this](const QString& f) {
        accept();
        emit chosen(f);
    });
    // open() shows the dialog without blocking; the choice arrives through fileSelected.
    d->open();
}

TimelineDialog::TimelineDialog(const Simulator& sim, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TimelineDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(T(sim, kIdOsa));
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("TimelineList"));
    list_->setHeaderHidden(true);
    list_->setColumnCount(1);
    const RewindRing& ring = sim.Rewind();
    const QString zasah = T(sim, kIdZasah);
    // Once the ring holds more than its newest tier, each tier stands under
    // a heading with its span, the sparser older ones folded.
    const bool vrstvy = ring.Size() > 0 && ring.TierOf(0) > 0;
    // In the flat case the rows are top-level items with no expand decoration.
    list_->setRootIsDecorated(vrstvy);
    QTreeWidgetItem* nadpis = nullptr;
    std::size_t vrstva = RewindRing::kTiers.size();
    const auto cas = [](Real t) { return QString::fromStdString(FormatSimTime(t, false)); };
    for (std::size_t i = 0; i < ring.Size(); ++i) {
        const Situation& s = ring.At(i);
        if (vrstvy && ring.TierOf(i) != vrstva) {
            vrstva = ring.TierOf(i);
            nadpis = new QTreeWidgetItem(list_);
            // The tier index picks the heading's text, clamped to the last entry of kIdVrstvy, so
            // any tier from 2 up uses that heading. The label and the first time are kept in the
            // item's data, so the heading's text can be rebuilt as each row below it extends the
            // span.
            nadpis->setData(0, Qt::UserRole + 1, T(sim, kIdVrstvy[std::min(vrstva, std::size(kIdVrstvy) - 1)]));
            nadpis->setData(0, Qt::UserRole + 2, cas(s.CasSimulace));
            QFont tucne = list_->font();
            tucne.setBold(true);
            nadpis->setFont(0, tucne);
        }
        // A situation is marked, in red with a triangle and the marker's text, when any of its
        // LimitSystem.Pusobi flags or OchranyTG.Pusobi is set.
        const bool acted = std::any_of(std::begin(s.LimitSystem.Pusobi), std::end(s.LimitSystem.Pusobi),
                                       [](bool b) { return b; }) ||
                           s.OchranyTG.Pusobi;
        QString text = cas(s.CasSimulace);
        if (acted)
            text += QStringLiteral("   \u25b2 ") + zasah;
        auto* item = nadpis ? new QTreeWidgetItem(nadpis) : new QTreeWidgetItem(list_);
        item->setText(0, text);
        if (acted)
            item->setForeground(0, QColor(192, 0, 0));
        // Only situation rows carry an index into times_ in UserRole; headings have none, which is
        // how Choose tells them apart.
        item->setData(0, Qt::UserRole, static_cast<qulonglong>(times_.size()));
        times_.push_back(s.CasSimulace);
        if (nadpis) // "Every minute  00:30:00 – 03:00:00"
            nadpis->setText(0, nadpis->data(0, Qt::UserRole + 1).toString() + QStringLiteral("   ") +
                                   nadpis->data(0, Qt::UserRole + 2).toString() + QStringLiteral(" \u2013 ") +
                                   cas(s.CasSimulace));
    }
    // The newest tier open, at its newest situation.
    if (nadpis)
        nadpis->setExpanded(true);
    // The newest row is the last child of the last heading, or the last top-level row when flat;
    // with an empty ring topLevelItem(-1) gives null and nothing is selected.
    QTreeWidgetItem* posledni = nadpis ? nadpis->child(nadpis->childCount() - 1)
                                       : list_->topLevelItem(list_->topLevelItemCount() - 1);
    if (posledni)
        list_->setCurrentItem(posledni);
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // Activating a heading folds or unfolds it instead of choosing.
        if (item->childCount() > 0)
            item->setExpanded(!item->isExpanded()); // a heading opens and folds
        else
            Choose();
    });

    auto* buttons = new QDialogButtonBox(this);
    auto* back = buttons->addButton(T(sim, kIdVratit), QDialogButtonBox::AcceptRole);
    back->setObjectName(QStringLiteral("GoBackButton"));
    buttons->addButton(T(sim, kIdZrusit), QDialogButtonBox::RejectRole);
    connect(back, &QPushButton::clicked, this, [this] { Choose(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Only a situation can be gone back to, not a heading.
    connect(list_, &QTreeWidget::currentItemChanged, back,
            [back](QTreeWidgetItem* item) { back->setEnabled(item && item->childCount() == 0); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    // As wide as the longest line (the language decides), so that no line
    // needs scrolling sideways.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The widest line over every item, each measured in its own font (the headings in bold), with
    // one indentation more for rows under a heading.
    int sirka = 0;
    for (QTreeWidgetItemIterator it(list_); *it; ++it)
        sirka = std::max(sirka, QFontMetrics((*it)->font(0)).horizontalAdvance((*it)->text(0)) +
                                    ((*it)->parent() ? list_->indentation() : 0));
    // Two frames, a scrollbar's width, the decoration column when tiered, and 16 px of room.
    const int okraje = 2 * list_->frameWidth() + list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                       (vrstvy ? list_->indentation() : 0) + 16;
    const QMargins m = layout->contentsMargins();
    // The width is never below 320 or below what the button box needs; the height is always 360.
    resize(std::max({320, sirka + okraje + m.left() + m.right(), buttons->sizeHint().width() + m.left() + m.right()}),
           360);
}

void TimelineDialog::Choose()
{
    const QTreeWidgetItem* item = list_->currentItem();
    if (!item)
        return;
    const QVariant i = item->data(0, Qt::UserRole);
    if (!i.isValid())
        return; // a heading
    // The row's index gives back the simulated time recorded for it; the dialog closes before
    // chosen is emitted with that time.
    const Real t = times_[i.toULongLong()];
    accept();
    emit chosen(t);
}

} // namespace jaderna
