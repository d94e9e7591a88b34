// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/lessons/LessonPicker.h"

#include "core/DataPaths.h"
#include "core/Simulator.h"
#include "core/jestring.h"
#include "ui/widgets/FitText.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStandardPaths>
#include <QTransform>
#include <QVBoxLayout>

namespace jaderna {

namespace {

// Keys into sim_.LangStr. The texts with %s get their value through FillPlaceholder.
constexpr int kIdLekce = 1120;        // "Lessons…"
constexpr int kIdOtevrit = 1121;      // "Open a file…"
constexpr int kIdNapoveda = 1122;     // "Help page"
constexpr int kIdPouzit = 1123;       // "Use for the next run"
constexpr int kIdBez = 1124;          // "No lesson"
constexpr int kIdZavrit = 2;          // "Close"
constexpr int kIdNazevPanelu = 1125;  // "Lesson: %s"
constexpr int kIdChyba = 1126;        // "The lesson cannot be used: %s"
constexpr int kIdZadne = 1127;        // "No lessons in %s"
constexpr int kIdFiltr = 1128;        // "Lessons (*.events)"
constexpr int kIdNadpis = 1129;       // the picker's heading
constexpr int kIdVybrana = 1130;      // "chosen for the next run"

// 660 x 470 at (70, 24): the box ends at y 494, above the control panel, which starts at y 530.
constexpr QRect kMisto{70, 24, 660, 470};
// Each list item carries its lesson's path under this role; Fill and OpenFile match items by it.
constexpr int kRoleCesty = Qt::UserRole;

QString Qs(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

// An open book, drawn for the lessons' entry in the panel's menu.
QIcon IkonaLekce()
{
    // A 56 x 56 transparent pixmap: a blue rounded cover with two pale pages on top.
    QPixmap pixmap(56, 56);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor obalka(30, 80, 150);
    const QColor list(250, 250, 240);
    p.setPen(QPen(obalka, 3));
    p.setBrush(obalka);
    p.drawRoundedRect(QRectF(4, 12, 48, 34), 3, 3);
    p.setPen(QPen(QColor(120, 120, 120), 1.5));
    p.setBrush(list);
    // The left page, and the right one as its mirror image about the spine.
    constexpr int kHrbet = 28;
    // The left page runs from the spine at x 28 out to x 7; the top and bottom edges curve
    // outward.
    QPainterPath levy;
    levy.moveTo(kHrbet, 16);
    levy.cubicTo(20, 11, 12, 11, 7, 13);
    levy.lineTo(7, 42);
    levy.cubicTo(12, 40, 20, 40, kHrbet, 45);
    levy.closeSubpath();
    p.drawPath(levy);
    // The matrix maps x to 56 - x: the spine at 28 stays put and the outer edge at 7 goes to 49.
    p.drawPath(QTransform(-1, 0, 0, 1, 2 * kHrbet, 0).map(levy));
    p.setPen(QPen(QColor(150, 150, 150), 1.2));
    // Four text lines per page at y 20, 25, 30 and 35. Each line drops one pixel toward the spine.
    for (int y = 20; y <= 36; y += 5) {
        p.drawLine(QPointF(11, y), QPointF(24, y + 1));
        p.drawLine(QPointF(32, y + 1), QPointF(45, y));
    }
    // The painter is ended before the pixmap is handed to the icon.
    p.end();
    return QIcon(pixmap);
}

// ------------------------------------------------------------ TLessonPicker

TLessonPicker::TLessonPicker(const Simulator& sim, QWidget* parent)
    : QFrame(parent), sim_(sim), folder_(NajdiDataProgramu("lessons"))
{
    setObjectName(QStringLiteral("LessonPicker"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    // The position and size are fixed; only the content inside is laid out.
    setGeometry(kMisto);

    title_ = new QLabel(this);
    QFont f = title_->font();
    f.setPixelSize(18);
    f.setBold(true);
    title_->setFont(f);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lessonList"));
    list_->setWordWrap(true);
    QFont seznam = list_->font();
    seznam.setPixelSize(14);
    list_->setFont(seznam);
    // A row change shows that lesson's paragraph; a double click uses the lesson at once, like the
    // Use button.
    connect(list_, &QListWidget::currentRowChanged, this, [this] { ShowSelected(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { UseSelected(); });

    paragraph_ = new QLabel(this);
    paragraph_->setObjectName(QStringLiteral("lessonAbout"));
    paragraph_->setWordWrap(true);
    paragraph_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lesson texts are shown as plain text, so any markup in them appears literally.
    paragraph_->setTextFormat(Qt::PlainText);
    paragraph_->setMargin(8);
    paragraph_->setAutoFillBackground(true);
    paragraph_->setBackgroundRole(QPalette::Base);
    QFont odstavec = paragraph_->font();
    odstavec.setPixelSize(14);
    paragraph_->setFont(odstavec);

    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("lessonError"));
    error_->setWordWrap(true);
    error_->setTextFormat(Qt::PlainText);
    QPalette cervena = error_->palette();
    cervena.setColor(QPalette::WindowText, QColor(190, 0, 0));
    error_->setPalette(cervena);
    // Stays hidden until OpenFile fails; Open and a successful OpenFile hide it again.
    error_->hide();

    auto tlacitko = [this](const char* jmeno) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(jmeno));
        b->setCursor(Qt::PointingHandCursor);
        // No button becomes a default button; Return is handled by keyPressEvent as Use instead.
        b->setAutoDefault(false);
        return b;
    };
    help_ = tlacitko("btnLessonHelp");
    file_ = tlacitko("btnLessonFile");
    none_ = tlacitko("btnNoLesson");
    use_ = tlacitko("btnUseLesson");
    close_ = tlacitko("btnCloseLessons");
    connect(help_, &QPushButton::clicked, this, [this] {
        // Emits only when a lesson is selected and has a help page, matching the enabled state
        // that ShowSelected sets.
        if (const Lesson* l = Selected(); l && !l->help.empty())
            emit helpRequested(Qs(l->help));
    });
    connect(file_, &QPushButton::clicked, this, &TLessonPicker::AskForFile);
    connect(none_, &QPushButton::clicked, this, [this] {
        // Clearing the lesson also closes the picker.
        emit cleared();
        hide();
    });
    connect(use_, &QPushButton::clicked, this, &TLessonPicker::UseSelected);
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);

    auto* stred = new QHBoxLayout;
    // The list and the paragraph share the width 5 : 6; the middle row takes all the extra height.
    stred->addWidget(list_, 5);
    stred->addWidget(paragraph_, 6);
    auto* dole = new QHBoxLayout;
    dole->addWidget(help_);
    dole->addWidget(file_);
    dole->addWidget(none_);
    dole->addStretch();
    dole->addWidget(use_);
    dole->addWidget(close_);
    auto* svisle = new QVBoxLayout(this);
    svisle->setContentsMargins(14, 10, 14, 12);
    svisle->addWidget(title_);
    svisle->addLayout(stred, 1);
    svisle->addWidget(error_);
    svisle->addLayout(dole);
    // Sets the texts now; Fill is skipped because the picker is not visible yet.
    Retranslate();
    hide();
}

void TLessonPicker::SetFolder(const std::filesystem::path& folder)
{
    folder_ = folder;
}

void TLessonPicker::Open()
{
    // Lessons opened from files stay in the list; the folder is read anew.
    std::vector<Lesson> zeSouboru;
    // A lesson whose folder is not folder_ came from OpenFile. It is kept, while folder lessons
    // are dropped and read fresh, so a deleted file disappears.
    for (Lesson& l : lessons_)
        if (l.path.parent_path() != folder_)
            zeSouboru.push_back(std::move(l));
    folderErrors_.clear();
    // Reading errors from the folder are collected into folderErrors_ and do not stop the other
    // lessons from loading.
    lessons_ = ReadLessonFolder(folder_, &folderErrors_);
    for (Lesson& l : zeSouboru)
        lessons_.push_back(std::move(l));
    error_->hide();
    // The file lessons sit after the folder's lessons; Fill shows them in that order.
    Fill();
    show();
    raise();
    list_->setFocus();
}

void TLessonPicker::SetChosen(const std::filesystem::path& path)
{
    chosen_ = path;
    // Only a visible list is refilled; Open fills it anyway when it is shown.
    if (isVisible())
        Fill();
}

void TLessonPicker::Fill()
{
    // The selection is kept by path, not by row, because the rows are rebuilt.
    const QString selected = list_->currentItem() ? list_->currentItem()->data(kRoleCesty).toString() : QString();
    // Signals are blocked during the rebuild so that clear and setCurrentRow do not run
    // ShowSelected on a half-filled list; it is called once at the end.
    const QSignalBlocker ticho(list_);
    list_->clear();
    int vybrat = -1;
    for (const Lesson& l : lessons_) {
        const QString path = Qs(l.path.string());
        QString text = Qs(l.Title(sim_.Jazyk));
        if (!chosen_.empty() && l.path == chosen_)
            text += QStringLiteral("  ✓");
        auto* item = new QListWidgetItem(text, list_);
        item->setData(kRoleCesty, path);
        item->setToolTip(path);
        // Selection priority: the path selected before, else the chosen lesson if nothing was
        // selected, else row 0, else no row when the list is empty.
        if (path == selected || (selected.isEmpty() && l.path == chosen_))
            vybrat = list_->count() - 1;
    }
    list_->setCurrentRow(vybrat >= 0 ? vybrat : (list_->count() > 0 ? 0 : -1));
    ShowSelected();
}

const Lesson* TLessonPicker::Selected() const
{
    // Row i is lessons_[i] because Fill adds exactly one item per lesson, in order.
    const int row = list_->currentRow();
    return (row >= 0 && row < static_cast<int>(lessons_.size())) ? &lessons_[static_cast<std::size_t>(row)]
                                                                  : nullptr;
}

void TLessonPicker::ShowSelected()
{
    const Lesson* l = Selected();
    if (!l) {
        // An empty list shows "No lessons in" the folder; a list with no row selected shows
        // nothing.
        paragraph_->setText(lessons_.empty()
                                ? Qs(FillPlaceholder(sim_.LangStr(kIdZadne), folder_.string()))
                                : QString());
    } else {
        QString text = Qs(l->About(sim_.Jazyk));
        if (!chosen_.empty() && l->path == chosen_)
            text += QStringLiteral("\n\n✓ ") + Qs(sim_.LangStr(kIdVybrana));
        paragraph_->setText(text);
    }
    // Help needs a lesson with a help page; Use needs any selected lesson.
    help_->setEnabled(l && !l->help.empty());
    use_->setEnabled(l != nullptr);
}

QString TLessonPicker::Paragraph() const
{
    return paragraph_->text();
}

QString TLessonPicker::Error() const
{
    // !isHidden holds once the label was shown, even while the picker itself is hidden, so the
    // text can be read then.
    return error_->isVisible() || !error_->isHidden() ? error_->text() : QString();
}

void TLessonPicker::UseSelected()
{
    if (const Lesson* l = Selected()) {
        // A copy is emitted, because a receiver that calls Open would replace lessons_ and leave a
        // pointer into it dangling.
        const Lesson lesson = *l;
        hide();
        emit chosen(lesson);
    }
}

void TLessonPicker::OpenFile(const QString& path)
{
    try {
        Lesson l = ReadLesson(path.toStdString());
        // A file read again replaces the lesson with the same path instead of adding a second
        // entry.
        auto same = std::find_if(lessons_.begin(), lessons_.end(), [&](const Lesson& o) { return o.path == l.path; });
        if (same != lessons_.end())
            *same = std::move(l);
        else
            lessons_.push_back(std::move(l));
        error_->hide();
        error_->clear();
        Fill();
        // After Fill keeps the old selection, this selects the row of the file just read, compared
        // by its path converted through std::filesystem::path.
        for (int i = 0; i < list_->count(); ++i)
            if (list_->item(i)->data(kRoleCesty).toString() == QString::fromStdString(std::filesystem::path(path.toStdString()).string()))
                list_->setCurrentRow(i);
    } catch (const std::invalid_argument& e) {
        // Only std::invalid_argument is caught here: the list stays as it was and the reason shows
        // in red.
        error_->setText(Qs(FillPlaceholder(sim_.LangStr(kIdChyba), e.what())));
        error_->show();
    }
}

void TLessonPicker::AskForFile()
{
    // Without a loop of its own: the answer comes back as a signal.
    auto* dialog = new QFileDialog(this, file_->text().remove(QStringLiteral("…")).trimmed(),
                                   QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                   Qs(sim_.LangStr(kIdFiltr)));
    // The dialog deletes itself when it closes; open() returns at once, and fileSelected arrives
    // later.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Cancelling sends no fileSelected, so nothing changes.
    connect(dialog, &QFileDialog::fileSelected, this, &TLessonPicker::OpenFile);
    dialog->open();
}

void TLessonPicker::keyPressEvent(QKeyEvent* event)
{
    // Escape closes, Return or Enter uses the selected lesson, and every other key goes to QFrame.
    switch (event->key()) {
    case Qt::Key_Escape:
        hide();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        UseSelected();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void TLessonPicker::Retranslate()
{
    title_->setText(Qs(sim_.LangStr(kIdNadpis)));
    help_->setText(Qs(sim_.LangStr(kIdNapoveda)));
    file_->setText(Qs(sim_.LangStr(kIdOtevrit)));
    none_->setText(Qs(sim_.LangStr(kIdBez)));
    use_->setText(Qs(sim_.LangStr(kIdPouzit)));
    // Trimmed because this shared text may carry surrounding spaces.
    close_->setText(Qs(sim_.LangStr(kIdZavrit)).trimmed());
    // Titles and paragraphs depend on Jazyk, so a visible list is rebuilt.
    if (isVisible())
        Fill();
}

// ------------------------------------------------------------- TLessonBadge

namespace {
// The widths the title may take from the message line, the narrowest first.
constexpr int kSirkyNazvu[] = {160, 200, 240};
// Pixels left between the shortened message line and the title label.
constexpr int kMezera = 4; // between the message and the title
// The book's size in pixels; the label's indent leaves it 8 px more.
constexpr int kKniha = 16; // the book's picture
// The title bold at 13 px, smaller when long, on two lines down to 9 px.
constexpr TextSizes kVelikostiNazvu{13, 11, 9};
} // namespace

TLessonBadge::TLessonBadge(const Simulator& sim, QWidget* panel, QLabel* messageLine)
    : QObject(panel), sim_(sim), messageLine_(messageLine), messageWidth_(messageLine->width())
{
    label_ = new QLabel(panel);
    label_->setObjectName(QStringLiteral("lblLesson"));
    const QRect zprava = messageLine->geometry();
    // QRect::right() is left + width - 1, so the + 1 makes the label end where the message line
    // ends. For x 4 and width 792: right 795, so the label sits at x 636 with width 160.
    label_->setGeometry(zprava.right() - kSirkyNazvu[0] + 1, zprava.top(), kSirkyNazvu[0], zprava.height());
    label_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label_->setAutoFillBackground(true);
    label_->setTextFormat(Qt::PlainText);
    label_->setIndent(kKniha + 8); // the text right of the book
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    book_ = new QLabel(label_);
    book_->setPixmap(IkonaLekce().pixmap(QSize(kKniha, kKniha), panel->devicePixelRatioF()));
    // Centred vertically: for a label 24 px high, (24 - 16) / 2 = 4.
    book_->setGeometry(4, (label_->height() - kKniha) / 2, kKniha, kKniha);
    QPalette p = label_->palette();
    p.setColor(QPalette::Window, QColor(255, 244, 200));
    p.setColor(QPalette::WindowText, QColor(20, 40, 110));
    label_->setPalette(p);
    QFont f = label_->font();
    f.setPixelSize(13);
    f.setBold(true);
    label_->setFont(f);
    label_->hide();
    Retranslate();
}

void TLessonBadge::ShowLesson(const QString& title)
{
    title_ = title;
    // Retranslate still runs for an empty title, so the message line gets its full width back.
    label_->setVisible(!title.isEmpty());
    Retranslate();
}

void TLessonBadge::Retranslate()
{
    // With no title the label is already hidden; only the message line is restored.
    if (title_.isEmpty()) {
        messageLine_->resize(messageWidth_, messageLine_->height());
        return;
    }
    // The narrowest width at which the title shows whole (a long title, as
    // the language has it, takes more of the message line); the message
    // line leaves it its room.
    const int prava = messageLine_->x() + messageWidth_;
    // Widths are tried narrowest first, and the loop stops at the first one FitText reports as
    // fitting. If none fits, the last one, 240, stays.
    for (const int sirka : kSirkyNazvu) {
        label_->setGeometry(prava - sirka, label_->y(), sirka, label_->height());
        if (FitText(*label_, title_, kVelikostiNazvu))
            break;
    }
    // With x 4, full width 792 and title width 160, the message line becomes 792 - 160 - 4 = 628
    // px wide.
    messageLine_->resize(messageWidth_ - label_->width() - kMezera, messageLine_->height());
    // Raised so that the label stays above the message line it overlaps.
    label_->raise();
    label_->setToolTip(Qs(FillPlaceholder(sim_.LangStr(kIdNazevPanelu), title_.toStdString())));
}

} // namespace jaderna
