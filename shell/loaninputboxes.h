#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include <QObject>
#include <QString>

#include "core/compoundingperiod.h"
#include "core/paymentfrequency.h"

class QComboBox;
class QLineEdit;
class QWidget;
class NoTypingList;
class NumberBox;
struct AppState;

// The loan inputs the tables and the comparisons windows share: the
// principal box, the editable rate and period lists and the compounding and
// frequency lists that take no typing. It gives them their key filters (two
// decimals, three for the rate, whole numbers for the period), the rate list,
// the Enter order principal -> rate -> period -> compounding -> frequency ->
// `afterFrequency`, and the rules by which a typed value is taken over and
// shown. What a window does when typing starts, a key is refused or a box is
// left it hangs on the number boxes' and lists' hooks.
class LoanInputBoxes : public QObject {
    Q_OBJECT
public:
    struct Controls {
        QLineEdit* principal = nullptr;
        QComboBox* rate = nullptr;
        QComboBox* period = nullptr;
        QComboBox* compounding = nullptr;
        QComboBox* frequency = nullptr;
        QWidget* afterFrequency = nullptr;
    };

    LoanInputBoxes(AppState& state, const Controls& controls, QObject* parent);

    NumberBox& principalBox() const { return *m_principalBox; }
    NumberBox& rateBox() const { return *m_rateBox; }
    NumberBox& periodBox() const { return *m_periodBox; }
    NoTypingList& compoundingList() const { return *m_compoundingList; }
    NoTypingList& frequencyList() const { return *m_frequencyList; }

    // The window's hook for typing that changes a value (an edit starting
    // in a number box, or Delete), and for a key either list refuses.
    void onTyped(const std::function<void()>& typed);
    void onListKeyDiscarded(const std::function<void()>& discarded);

    // Taking a typed value over: the box's number is read (blanks, the
    // currency symbol and thousands separators skipped), shown formatted and
    // the edit flag cleared. Each returns the number read.
    double takeOverPrincipal();
    double takeOverRate(int width);
    // The period box's number; one above `limit` raises `limitMessage`, puts
    // the limit into the box and counts as typed (the edit flag is set).
    double limitedPeriod(int limit, int limitMessage);

    // The boxes as they show a value once taken over: the principal with the
    // currency symbol in 16 characters, the rate in `width` characters and a
    // "%", the period as a whole number in 16.
    void showPrincipal(double principal);
    void showRate(double rate, int width);
    void showPeriod(double period);

    // The compounding of the settings (an unknown code keeps Monthly) and
    // Monthly payments.
    void selectDefaultChoices();
    // Shows the entries with these list texts; false when either is no entry.
    bool selectChoices(std::string_view compounding, std::string_view frequency);
    // The choices shown; nothing for a text no list entry has.
    std::optional<kav::CompoundingPeriod> compounding() const;
    std::optional<kav::PaymentFrequency> frequency() const;

private:
    AppState& m_state;
    Controls m_controls;
    NumberBox* m_principalBox = nullptr;
    NumberBox* m_rateBox = nullptr;
    NumberBox* m_periodBox = nullptr;
    NoTypingList* m_compoundingList = nullptr;
    NoTypingList* m_frequencyList = nullptr;
};
