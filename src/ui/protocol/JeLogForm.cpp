// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/protocol/JeLogForm.h"

#include "core/Simulator.h"
#include "ui/widgets/Barvy.h"
#include "ui/widgets/SaveFileQuestion.h"

#include <QLabel>
#include <QSaveFile>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace jaderna {

namespace {

constexpr int kIdTitulek = 13; // "Protokol běhu simulace"
constexpr int kIdUlozText = 1104;      // "Save as text…"
constexpr int kIdFiltrTextu = 1105;    // "Text (*.txt)"
constexpr int kIdNazevSouboru = 1106;  // "protocol.txt", the name proposed
constexpr int kIdChybaUlozeni = 952;   // "The file %s could not be saved."
// Fixed height of the title line; Retranslate makes the save button 2 px shorter than this and
// puts it at y 1, so the button sits inside the title line.
constexpr int kVyskaTitulku = 26;
constexpr int kPismoPx = 12;

// Colours of the 16 standard ones: the page, the time stamp, the text and the
// separator (the view's default).
constexpr int kPapir = 15;
constexpr int kRazitko = 9;
constexpr int kText = 12;
constexpr int kVychozi = 0;

// The title line: it reads its text anew whenever it is painted, so that it
// follows the language.
class Titulek : public QLabel {
public:
    // The function is called on every paint, so whatever it captures must stay valid for as long
    // as the label does; here it captures the form and reads its sim_.
    Titulek(std::function<QString()> text, QWidget* parent) : QLabel(parent), text_(std::move(text)) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The text is compared first, so a paint with the same language leaves the label alone. A
        // changed text is set before the base class draws, so it appears in this same paint.
        const QString t = text_();
        if (t != text())
            setText(t);
        QLabel::paintEvent(event);
    }

private:
    std::function<QString()> text_;
};

} // namespace

TJeLogForm::TJeLogForm(const Simulator& sim, QWidget* parent) : QWidget(parent), sim_(sim)
{
    // The geometry is set before anything else, so width() already returns 800 when the
    // constructor's Retranslate places the save button.
    setGeometry(0, 0, 800, 530);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    title_ = new Titulek([this] { return QString::fromStdString(sim_.LangStr(kIdTitulek)); }, this);
    title_->setObjectName(QStringLiteral("lblTitle"));
    title_->setFixedHeight(kVyskaTitulku);
    title_->setAlignment(Qt::AlignCenter);
    QFont tf(QStringLiteral("Arial"));
    tf.setPixelSize(15);
    tf.setBold(true);
    title_->setFont(tf);
    title_->setAutoFillBackground(true);
    QPalette tp = title_->palette();
    tp.setColor(QPalette::Window, QColor(0, 0, 128));
    tp.setColor(QPalette::WindowText, Qt::white);
    title_->setPalette(tp);
    layout->addWidget(title_);

    // "Save as text…" at the right end of the title line.
    save_ = new QToolButton(title_);
    save_->setObjectName(QStringLiteral("btnSaveText"));
    save_->setCursor(Qt::PointingHandCursor);
    save_->setFocusPolicy(Qt::NoFocus);
    save_->setAutoRaise(true);
    save_->setStyleSheet(QStringLiteral("QToolButton { color: white; padding: 0 8px; }"
                                        "QToolButton:hover { background: #2a2aa8; }"));
    connect(save_, &QToolButton::clicked, this, &TJeLogForm::OfferSave);

    view_ = new QPlainTextEdit(this);
    view_->setObjectName(QStringLiteral("AfTerminal1"));
    view_->setReadOnly(true);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setUndoRedoEnabled(false);
    // Each AddLine and each Separator starts one block, so once the count passes kNejvyseRadku the
    // view drops the oldest lines first.
    view_->setMaximumBlockCount(kNejvyseRadku);
    view_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    view_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere); // a word longer than a row: anywhere
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFixedPitch(true);
    mono.setPixelSize(kPismoPx);
    view_->setFont(mono);
    view_->document()->setDocumentMargin(8);
    QPalette vp = view_->palette();
    vp.setColor(QPalette::Base, BarvaSchematu(kPapir));
    vp.setColor(QPalette::Text, BarvaSchematu(kVychozi));
    view_->setPalette(vp);
    layout->addWidget(view_);

    Retranslate();
    hide();
}

void TJeLogForm::Clear()
{
    view_->clear();
}

// Writes `text` in `colour` at the end of the view, on a new line if asked.
void TJeLogForm::Pripoj(const QString& text, const QColor& colour, bool novyRadek)
{
    // The cursor works on the document directly, so appending does not move the view's own cursor
    // or selection.
    QTextCursor c(view_->document());
    c.movePosition(QTextCursor::End);
    c.beginEditBlock();
    // No break is inserted into an empty document, so the first line does not leave an empty line
    // above it.
    if (novyRadek && !view_->document()->isEmpty())
        c.insertBlock();
    // A fresh format is used so each piece takes only its own colour and never the previous
    // piece's format.
    QTextCharFormat f;
    f.setForeground(colour);
    c.insertText(text, f);
    c.endEditBlock();
}

void TJeLogForm::AddLine(const std::string& stamp, const std::string& text)
{
    // The stamp opens a new line and the text follows it on the same line with nothing in between;
    // any gap must come from the strings.
    Pripoj(QString::fromStdString(stamp), BarvaSchematu(kRazitko), true);
    Pripoj(QString::fromStdString(text), BarvaSchematu(kText), false);
    // The view jumps to the end after each line, even if the user had scrolled up.
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
}

void TJeLogForm::Separator(const std::string& line)
{
    Pripoj(QString::fromStdString(line), BarvaSchematu(kVychozi), true);
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
}

void TJeLogForm::Show()
{
    // The form does not show itself; whoever is connected to the signal decides how it is brought
    // up.
    emit showRequested();
}

void TJeLogForm::Retranslate()
{
    const QString titulek = QString::fromStdString(sim_.LangStr(kIdTitulek));
    if (title_->text() != titulek)
        title_->setText(titulek);
    save_->setText(QString::fromStdString(sim_.LangStr(kIdUlozText)));
    // The button is sized to its new text and right-aligned 4 px from the form's edge. For a 120
    // px button on the 800 px form: x = 800 - 120 - 4 = 676. A later resize of the form does not
    // move it.
    save_->adjustSize();
    save_->setGeometry(width() - save_->width() - 4, 1, save_->width(), kVyskaTitulku - 2);
}

bool TJeLogForm::SaveText(const QString& path) const
{
    QString text = Text();
    // A newline is added only to a non-empty text, so an empty protocol is saved as an empty file.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    const QByteArray utf8 = text.toUtf8();
    QSaveFile file(path); // an old file stays whole if writing fails
    // On a failed open or a short write the function returns before commit, so the target file
    // never receives part of the text.
    if (!file.open(QIODevice::WriteOnly) || file.write(utf8) != utf8.size())
        return false;
    return file.commit();
}

void TJeLogForm::OfferSave()
{
    // The button's label without the ellipsis is the title of both the dialog and the warning,
    // e.g. "Save as text…" becomes "Save as text".
    const QString title = QString::fromStdString(sim_.LangStr(kIdUlozText)).remove(QStringLiteral("…")).trimmed();
    AskSaveFile(this, title, QString::fromStdString(sim_.LangStr(kIdNazevSouboru)), QStringLiteral(".txt"),
                QString::fromStdString(sim_.LangStr(kIdFiltrTextu)), [this, title](const QString& path) {
                    if (!SaveText(path))
                        ShowWarning(this, title,
                                    QString::fromStdString(sim_.LangStr(kIdChybaUlozeni)).replace(QStringLiteral("%s"), path));
                });
}

QString TJeLogForm::Title() const
{
    // This is the label's current text, which lags a language change until the next paint or
    // Retranslate.
    return title_->text();
}

QString TJeLogForm::Text() const
{
    // Each block becomes one line, joined by newlines and with no trailing newline, which SaveText
    // adds.
    return view_->toPlainText();
}

} // namespace jaderna
