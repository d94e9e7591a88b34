// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/widgets/EndQuestion.h"

#include "core/Simulator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace jaderna {

namespace {
constexpr int kIdOtazka = 1100;  // "End the run?"
constexpr int kIdUkoncit = 1101; // "End the run (Return)"
constexpr int kIdPonechat = 1102; // "Keep running (Esc)"
constexpr QSize kVelikost(380, 120);
} // namespace

TEndQuestion::TEndQuestion(const Simulator& sim, QWidget* parent) : QFrame(parent), sim_(sim)
{
    setObjectName(QStringLiteral("EndQuestion"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    resize(kVelikost);
    // Placed once, 60 px above the parent's centre: for an 800 x 600 parent, (210, 180); a later
    // resize of the parent does not move it.
    if (parent)
        move((parent->width() - width()) / 2, (parent->height() - height()) / 2 - 60);

    text_ = new QLabel(this);
    QFont f = text_->font();
    f.setPixelSize(17);
    f.setBold(true);
    text_->setFont(f);
    text_->setAlignment(Qt::AlignCenter);
    yes_ = new QPushButton(this);
    yes_->setObjectName(QStringLiteral("btnEndRun"));
    no_ = new QPushButton(this);
    no_->setObjectName(QStringLiteral("btnKeepRun"));
    for (QPushButton* b : {yes_, no_}) {
        b->setFocusPolicy(Qt::NoFocus); // Return and Esc come through the console
        b->setCursor(Qt::PointingHandCursor);
    }
    connect(yes_, &QPushButton::clicked, this, &TEndQuestion::Confirm);
    connect(no_, &QPushButton::clicked, this, &TEndQuestion::Keep);

    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(yes_);
    tlacitka->addWidget(no_);
    tlacitka->addStretch();
    auto* svisle = new QVBoxLayout(this);
    svisle->setContentsMargins(14, 14, 14, 14);
    // Stretch factor 1 gives the question all spare height above the buttons.
    svisle->addWidget(text_, 1);
    svisle->addLayout(tlacitka);
    Retranslate();
    hide();
}

void TEndQuestion::Ask(std::function<void()> confirmed)
{
    // A question already standing has its callback replaced, so only the newest answer runs.
    confirmed_ = std::move(confirmed);
    // Texts are refreshed at each question, so they follow a language change made since
    // construction.
    Retranslate();
    show();
    raise();
}

void TEndQuestion::Confirm()
{
    // Hidden before the answer runs; std::exchange empties confirmed_ first, so a second Confirm
    // calls nothing, and an empty callback is skipped.
    hide();
    // The answer may close the console: take it out first.
    if (auto answer = std::exchange(confirmed_, nullptr))
        answer();
}

void TEndQuestion::Keep()
{
    // The callback is dropped, so a later Confirm without a new Ask calls nothing.
    confirmed_ = nullptr;
    hide();
}

void TEndQuestion::Retranslate()
{
    // Unlike the start form's texts, these are not trimmed.
    text_->setText(QString::fromStdString(sim_.LangStr(kIdOtazka)));
    yes_->setText(QString::fromStdString(sim_.LangStr(kIdUkoncit)));
    no_->setText(QString::fromStdString(sim_.LangStr(kIdPonechat)));
}

} // namespace jaderna
