#include "ui/JeLogForm.h"

#include "core/Simulator.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace jaderna {

namespace {
constexpr int kIdTitulek = 13; // "Protokol běhu simulace"
} // namespace

TJeLogForm::TJeLogForm(const Simulator& sim, QWidget* parent) : QWidget(parent), sim_(sim)
{
    setGeometry(0, 0, 800, 530);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    title_ = new QLabel(this);
    title_->setFixedHeight(26);
    title_->setAlignment(Qt::AlignCenter);
    layout->addWidget(title_);
    view_ = new QPlainTextEdit(this);
    view_->setReadOnly(true);
    layout->addWidget(view_);
    Retranslate();
    hide();
}

void TJeLogForm::Clear()
{
    view_->clear();
}

void TJeLogForm::AddLine(const std::string& stamp, const std::string& text)
{
    view_->appendPlainText(QString::fromStdString(stamp + text));
}

void TJeLogForm::Separator(const std::string& line)
{
    view_->appendPlainText(QString::fromStdString(line));
}

void TJeLogForm::Show()
{
    emit showRequested();
}

void TJeLogForm::Retranslate()
{
    title_->setText(QString::fromStdString(sim_.LangStr(kIdTitulek)));
}

QString TJeLogForm::Text() const
{
    return view_->toPlainText();
}

} // namespace jaderna
