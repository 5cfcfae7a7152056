#pragma once
// Counts with their noun in the form the count asks for in the interface
// language: "1 заказ", "3 заказа", "5 заказов", "21 заказ"; "1 order",
// "2 orders"; "22 zamówienia", "21 zamówień"; "0 commande", "0 pedidos".
//
// The forms are one interface text, separated by "|", in this order:
//   one (1), few (2-4, 22-24, ...), many (0, 5-20, 25-30, ...), and the form
//   of the other counts ending in 1 (21, 31, 101, ...).
// A language writes as many as it has; a missing form is the last one
// written. So "order|orders" serves English, German and Spanish,
// "zamówienie|zamówienia|zamówień" Polish (21 takes the many form), and
// "заказ|заказа|заказов|заказ" Russian (21 takes the one form).
//
// Zero takes the many form ("0 заказов", "0 orders", "0 pedidos"), unless
// the language writes a fifth form, the form of zero: French counts zero
// with one ("0 commande"), so it writes all five,
// "commande|commandes|commandes|commandes|commande".

#include <QString>

#include <functional>

#include "texts/textid.h"

namespace vls {

// The forms of "order".
inline constexpr TextId OrderFormsText{2000};

// Which form `count` takes: 0 one, 1 few, 2 many, 3 the other counts ending in 1.
// Zero counts as many here; its own form, where a language writes one, is
// CountWithNoun's to take.
int PluralForm(qint64 count);

// "<count> <noun>", the noun the form of `forms` that `count` takes.
QString CountWithNoun(qint64 count, const QString& forms);

// The same with the forms read from the interface text `formsText`.
QString CountWithNoun(qint64 count, TextId formsText, const std::function<QString(TextId)>& text);

}  // namespace vls
