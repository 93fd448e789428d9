#pragma once
// The amount in Polish words ("dwa miliony pięćset tysięcy złotych 15/100") and its
// printing wrapped over at most five lines.

#include "platform/text/Currency.h"

#include <QString>

namespace platform::print {
class PrintDevice;
}

namespace common::basSlownie {

// Word classes of Slowo.
inline constexpr int Jednosci = 0; // units and teens, 0..19
inline constexpr int Dziesiatki = 1;
inline constexpr int Setki = 2;
inline constexpr int FormaGroszy = 3;
inline constexpr int FormaZlotych = 4; // form classes take the form index 0..21
inline constexpr int FormaTysiecy = 5;
inline constexpr int FormaMilionow = 6;
inline constexpr int FormaMiliardow = 7;

// One word of the tables; the empty text outside them.
QString Slowo(int klasa, int wartosc);
// The same, with the currency text for every zloty form.
QString SlowoWaluta(int klasa, const QString &waluta, int wartosc);

// The words of a number 0..999 ("sto dwanaście"); "" for 0.
QString SlowaLiczby(int liczba);
// The form index of a group 0..999 for the form classes: 20 for 0, 21 for 1, 2..19 as they are,
// above that the last digit; a group ending in 12..14 takes the genitive plural like the teens.
int FormaLiczby(int liczba);
// The zloty words of the amount's absolute value rounded half up to grosze, with their form
// ("zero złotych" below one zloty); `grosze` receives 0..99. Past the range: the message, the amount in
// digits, and `grosze` -1.
QString SlownieZlotych(Currency kwota, int &grosze, const QString *waluta = nullptr);

// The zloty part in words with its form, then the grosze "nn/100". The sign is dropped.
// Above 999 999 999 999,99 a message says so and the amount comes back in digits.
QString Slownie(Currency kwota);
// The same with the currency text in place of every zloty form.
QString SlownieWaluta(Currency kwota, const QString &waluta);

// Prints the words from (x, y) in lines that fit `width`, at most five; y comes back
// below the last line. Text left after five lines is reported and not printed.
void DrukSlownie(platform::print::PrintDevice &dev, Currency kwota, double x, double &y, double width);
// The same for words made by another function (przelewy speaks the grosze too).
void DrukSlownie(platform::print::PrintDevice &dev, const QString &slowa, double x, double &y, double width);
void DrukSlownieWaluta(platform::print::PrintDevice &dev, Currency kwota, const QString &waluta, double x,
                       double &y, double width);

} // namespace common::basSlownie
