#include "cli/paintingsession.h"

namespace {

// Only a fatal error gets out.
void onlyFatalMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg)
        qt_message_output(type, context, message);
}

} // namespace

PaintingSession::PaintingSession()
    : m_previousHandler(qInstallMessageHandler(onlyFatalMessages))
{
    if (!QCoreApplication::instance())
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
}

PaintingSession::~PaintingSession()
{
    m_application.reset();
    qInstallMessageHandler(m_previousHandler);
}
