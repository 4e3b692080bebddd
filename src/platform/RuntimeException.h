#pragma once
// The runtime error kinds the engine and the application raise. Every failure that a
// caller may handle is one of these; a C++ null dereference must never stand in for one.
#include <QString>
#include <stdexcept>

class RuntimeException : public std::runtime_error {
public:
    explicit RuntimeException(const QString& message = QString())
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }
    // The kind's name, for diagnostics and the bug report.
    virtual QString kind() const { return QStringLiteral("RuntimeException"); }

private:
    QString message_;
};

class NilObjectException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    QString kind() const override { return QStringLiteral("NilObjectException"); }
};

class OutOfBoundsException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    QString kind() const override { return QStringLiteral("OutOfBoundsException"); }
};

class TypeMismatchException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
    QString kind() const override { return QStringLiteral("TypeMismatchException"); }
};

// Malformed XML; line and column are 1-based, 0 where unknown.
class XmlException : public RuntimeException {
public:
    XmlException(const QString& message, qint64 line = 0, qint64 column = 0)
        : RuntimeException(message), line_(line), column_(column) {}
    qint64 line() const { return line_; }
    qint64 column() const { return column_; }
    QString kind() const override { return QStringLiteral("XmlException"); }

private:
    qint64 line_;
    qint64 column_;
};

// Throws NilObjectException when p is null; returns p so it can wrap an expression.
template <typename T> T* requireObject(T* p, const char* what = "object") {
    if (!p)
        throw NilObjectException(QStringLiteral("nil %1").arg(QLatin1String(what)));
    return p;
}
template <typename P> const P& requireObject(const P& p, const char* what = "object") {
    if (!p)
        throw NilObjectException(QStringLiteral("nil %1").arg(QLatin1String(what)));
    return p;
}
