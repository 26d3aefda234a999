#pragma once
#include <optional>

#include <QString>

#include "cli/arguments.h"

// A file an option writes the command's output into (--pdf, --image): named
// with the extension of the format written, and never the document the
// command reads (--document), which writing would replace.
namespace OutputFile {

// The value of `option`, or nothing when it is absent; throws UsageError for
// an empty name, another extension, or the document read (by any of its
// names: links and other hard links are the same file).
std::optional<QString> fromArguments(const Arguments& arguments, const QString& option, const QString& extension);

} // namespace OutputFile
