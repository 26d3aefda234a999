// Writes the calculator's bytes for the longest schedule as JSON ("json") or
// for --help ("help"), kept when it was built, as the calculator writes
// them: through Qt Core, to standard output in one write.
#include <cstring>

#include <QFile>

#include <unistd.h>

extern const char kPlainJson[];
extern const unsigned long kPlainJsonSize;
extern const char kPlainHelp[];
extern const unsigned long kPlainHelpSize;

int main(int argc, char* argv[])
{
    const bool help = argc > 1 && std::strcmp(argv[1], "help") == 0;
    QFile out;
    out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
    const auto size = static_cast<qint64>(help ? kPlainHelpSize : kPlainJsonSize);
    return out.write(help ? kPlainHelp : kPlainJson, size) == size ? 0 : 1;
}
