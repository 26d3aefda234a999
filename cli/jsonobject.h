#pragma once
#include <vector>
#include <utility>

#include <QString>
#include <QStringList>

// A JSON object written by hand, so numbers keep exactly the digits asked
// for (rates with 17 significant digits, amounts as four-decimal strings).
class JsonObject {
public:
    JsonObject& number(const QString& key, double value);     // 17 significant digits
    JsonObject& number(const QString& key, float value);      // shortest single precision
    JsonObject& integer(const QString& key, long long value);
    JsonObject& string(const QString& key, const QString& value);
    JsonObject& null(const QString& key);
    JsonObject& raw(const QString& key, const QString& json);

    // One member per line when `multiLine`, else all on one line.
    QString text(bool multiLine, int indent = 0) const;

    static QString quote(const QString& value);
    static QString array(const QStringList& items, bool multiLine, int indent = 0);

private:
    std::vector<std::pair<QString, QString>> m_members;
};
