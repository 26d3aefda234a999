#include "cli/rendermodule.h"

#include <climits>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

namespace {

struct Loaded {
    const Renderer* renderer = nullptr;
    QString failure;
};

// The folder of the running program file, read from the kernel rather than
// argv[0] or PATH.
std::string programFolder()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    const std::string file(path, static_cast<std::size_t>(length));
    return file.substr(0, file.rfind('/'));
}

Loaded load()
{
    const std::string folder = programFolder();
    const std::string module = folder + "/" KAVANTH_MODULES_FROM_BIN "/" KAVANTH_RENDER_MODULE;
    const auto failed = [&module](const char* reason) {
        return Loaded{nullptr, QStringLiteral("kavanth-calc: cannot load the drawing module %1: %2")
                                   .arg(QString::fromLocal8Bit(module.c_str()), QString::fromLocal8Bit(reason))};
    };
    if (folder.empty())
        return failed("the program's own folder is unknown");
    // Never closed: the renderer it hands out lives in it.
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return failed(::dlerror());
    const auto entry = reinterpret_cast<RendererEntry>(::dlsym(handle, kRendererEntry));
    if (!entry)
        return failed(::dlerror());
    return Loaded{entry(), {}};
}

const Loaded& loaded()
{
    static const Loaded module = load();
    return module;
}

} // namespace

namespace RenderModule {

QString writePdf(const ReportOptions& options, const QString& documentName, const QString& path,
                 const ReportOutput::Compose& compose)
{
    const Loaded& module = loaded();
    if (!module.renderer)
        return module.failure;
    return module.renderer->writePdf(options, documentName, path, compose);
}

Renderer::Written writeGraph(Renderer::Graph graph, const GraphValues& values, bool threeD, bool colour,
                             const QString& path)
{
    const Loaded& module = loaded();
    if (!module.renderer)
        return {Renderer::Written::NoRenderer, module.failure};
    return module.renderer->writeGraph(graph, values, threeD, colour, path);
}

} // namespace RenderModule
