// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/instructor/InstructorControls.h"

#include "core/Simulator.h"
#include "ui/widgets/Barvy.h"
#include "ui/widgets/FitText.h"
#include "ui/widgets/Hint.h"
#include "ui/instructor/Instructor.h"
#include "ui/lessons/LessonPicker.h"
#include "ui/panel/PanelIkony.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStyleOption>

namespace jaderna {

namespace {

// Text ids looked up through the simulator's LangStr and passed to TextHintu: the speed control's
// tooltip and the menu button's tooltip.
constexpr int kIdHintRychlost = 1026;
constexpr int kIdHintMenu = 1027;
// Pixel size of the speed control's font; the first of the three sizes handed to FitText equals
// it, so the label starts at the font's own size.
constexpr int kPismoPx = 11;
constexpr TextSizes kVelikostiTextu{kPismoPx, 9, 8};

// The menu's entries: text id, key shown.
struct Polozka {
    // The text id is read again on each Retranslate; the name becomes the action's object name; an
    // empty key means the action gets no shortcut.
    int id;
    const char* key;
    const char* name;
};
// The constructor wires actions_ by index (0 SaveNow … 5 ExportCsv, 6 the lessons), so reordering
// these entries means changing those connects too; the count must stay equal to the size of
// actions_.
constexpr std::array<Polozka, 7> kPolozky{{
    {1030, "Ctrl+S", "actSave"},
    {1031, "", "actSaveAs"},
    {1032, "Ctrl+O", "actOpen"},
    {1033, "Ctrl+Left", "actBack"},
    {1034, "", "actTimeline"},
    {1035, "Ctrl+E", "actExport"},
    {1120, "", "actLessons"},
}};

// The panel stands at the bottom of the console: its menus open upwards.
void PopUpAbove(QWidget& button, QMenu& menu)
{
    // The menu is placed at the button's left edge, moved up by its own hint height, so its bottom
    // edge meets the button's top: a menu 200 px high opens at y −200 from the button.
    menu.popup(button.mapToGlobal(QPoint(0, -menu.sizeHint().height())));
}

QString Text(const Simulator& sim, int id)
{
    return QString::fromStdString(sim.LangStr(id));
}

} // namespace

InstructorMenuButton::InstructorMenuButton(Instructor& instructor, QWidget* parent)
    : QToolButton(parent), instructor_(instructor)
{
    setObjectName(QStringLiteral("btnInstructor"));
    setIcon(IkonaInstruktor());
    setIconSize(QSize(28, 28));
    setAutoRaise(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("InstructorMenu"));
    // Actions are created with empty text; Retranslate at the end of the constructor fills them
    // in.
    for (std::size_t i = 0; i < kPolozky.size(); ++i) {
        actions_[i] = menu_->addAction(QString());
        actions_[i]->setObjectName(QLatin1String(kPolozky[i].name));
        if (*kPolozky[i].key)
            actions_[i]->setShortcut(QKeySequence(QLatin1String(kPolozky[i].key)));
        // The keys themselves go through the key dispatcher; the menu only shows them.
        actions_[i]->setShortcutContext(Qt::WidgetShortcut);
    }
    connect(actions_[0], &QAction::triggered, &instructor_, &Instructor::SaveNow);
    connect(actions_[1], &QAction::triggered, &instructor_, &Instructor::SaveAs);
    connect(actions_[2], &QAction::triggered, &instructor_, &Instructor::OpenDialog);
    connect(actions_[3], &QAction::triggered, &instructor_, &Instructor::RewindMinute);
    connect(actions_[4], &QAction::triggered, &instructor_, &Instructor::ShowTimeline);
    connect(actions_[5], &QAction::triggered, &instructor_, &Instructor::ExportCsv);
    // The lessons entry stands apart and emits this button's own signal instead of calling the
    // Instructor.
    menu_->insertSeparator(actions_[6]);
    actions_[6]->setIcon(IkonaLekce());
    connect(actions_[6], &QAction::triggered, this, &InstructorMenuButton::lessonsRequested);
    // The menu is popped up by hand on click instead of through QToolButton's own menu, so that it
    // opens upwards.
    connect(this, &QToolButton::clicked, this, [this] { PopUpAbove(*this, *menu_); });
    Retranslate();
}

void InstructorMenuButton::Retranslate()
{
    const Simulator& sim = instructor_.Sim();
    for (std::size_t i = 0; i < kPolozky.size(); ++i)
        actions_[i]->setText(Text(sim, kPolozky[i].id));
    setToolTip(TextHintu(sim.LangStr(kIdHintMenu)));
}

SpeedControl::SpeedControl(Instructor& instructor, QWidget* parent) : QToolButton(parent), instructor_(instructor)
{
    setObjectName(QStringLiteral("SpeedControl"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(kPismoPx);
    setFont(f);
    shown_ = new QLabel(this);
    shown_->setObjectName(QStringLiteral("lblSpeed"));
    shown_->setAlignment(Qt::AlignCenter);
    shown_->setTextFormat(Qt::PlainText);
    shown_->setAttribute(Qt::WA_TransparentForMouseEvents);
    shown_->setFont(f);
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("SpeedMenu"));
    // The speed menu is rebuilt at each click, so the checked speed and which speeds are enabled
    // match the moment it opens.
    connect(this, &QToolButton::clicked, this, [this] {
        FillMenu();
        PopUpAbove(*this, *menu_);
    });
    connect(&instructor_, &Instructor::speedChanged, this, &SpeedControl::Refresh);
    Retranslate();
}

void SpeedControl::FillMenu()
{
    menu_->clear();
    auto* group = new QActionGroup(menu_);
    for (const SpeedRow& r : kSpeeds) {
        QAction* a = menu_->addAction(instructor_.SpeedText(r.speed));
        // The name is built from data and size, so it does not need to be null-terminated.
        a->setObjectName(QStringLiteral("speed_") + QLatin1String(r.name.data(), static_cast<int>(r.name.size())));
        a->setCheckable(true);
        a->setChecked(r.speed == instructor_.CurrentSpeed());
        // A speed stays enabled unless it is above 8x while the Instructor forbids those.
        a->setEnabled(!FasterThan8(r.speed) || instructor_.FasterThan8Allowed());
        if (r.key != '\0') {
            a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(r.key)));
            a->setShortcutContext(Qt::WidgetShortcut);
        }
        group->addAction(a);
        const Speed s = r.speed;
        // The speed is captured by value, so each action sets its own row's speed and not the
        // loop's last one.
        connect(a, &QAction::triggered, &instructor_, [this, s] { instructor_.SetSpeed(s); });
    }
}

void SpeedControl::Refresh()
{
    // The button's text is set here but paintEvent draws none; only the label over it shows the
    // text.
    setText(instructor_.SpeedText(instructor_.CurrentSpeed()) + QStringLiteral(" \u00b7 ") +
            instructor_.RunStateText());
    FitShown();
}

void SpeedControl::FitShown()
{
    // Left of the menu's arrow; smaller, or on two lines, when the
    // language's words are long ("nejrychleji · pozastaveno").
    shown_->setGeometry(rect().adjusted(2, 1, -12, -1));
    FitText(*shown_, text(), kVelikostiTextu);
}

void SpeedControl::resizeEvent(QResizeEvent* event)
{
    QToolButton::resizeEvent(event);
    // A new size changes the label's room, so the text is fitted again.
    FitShown();
}

void SpeedControl::Retranslate()
{
    setToolTip(TextHintu(instructor_.Sim().LangStr(kIdHintRychlost)));
    // Refresh runs after the language changes, so the speed and run-state words follow it.
    Refresh();
}

void SpeedControl::paintEvent(QPaintEvent*)
{
    // A sunken field as the panel's time fields (its text in a label over
    // it), and a small arrow telling that it opens a menu.
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, SystemovaBarva(isDown() ? 7 : 8));
    // Grey on top and left, white on bottom and right.
    p.setPen(QColor(128, 128, 128));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(Qt::white);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    // On a button 100 px wide, right() is 99, so the arrow spans x 90 to 96 and points down 3 px
    // from just above the middle.
    const int x = r.right() - 9;
    const int y = r.center().y() - 1;
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    const QPoint sipka[] = {{x, y}, {x + 6, y}, {x + 3, y + 3}};
    p.drawPolygon(sipka, 3);
}

} // namespace jaderna
