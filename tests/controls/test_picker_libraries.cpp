// The two picker libraries load by name as plain shared libraries, need no
// library beyond Qt and the C and C++ runtimes, make their control by its
// identifier and are driven through its properties alone. This program does
// not link them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace {

class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_picker_libraries";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
};
const auto* const kApp = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

using CreateControl = QWidget* (*)(const char*, QWidget*);

// The libraries a loaded object names in its dynamic section.
std::vector<std::string> neededBy(void* handle) {
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return {};
    const char* strings = nullptr;
    for (const ElfW(Dyn)* d = map->l_ld; d->d_tag != DT_NULL; ++d) {
        if (d->d_tag == DT_STRTAB) {
            // The loader relocates this entry on most systems; add the base where it did not.
            ElfW(Addr) at = d->d_un.d_ptr;
            if (at < map->l_addr) at += map->l_addr;
            strings = reinterpret_cast<const char*>(at);
        }
    }
    std::vector<std::string> needed;
    if (strings == nullptr) return needed;
    for (const ElfW(Dyn)* d = map->l_ld; d->d_tag != DT_NULL; ++d)
        if (d->d_tag == DT_NEEDED) needed.emplace_back(strings + d->d_un.d_val);
    return needed;
}

bool qtOrRuntime(const std::string& name) {
    for (const char* allowed : {"libQt6Widgets.so", "libQt6Gui.so", "libQt6Core.so", "libstdc++.so",
                                "libm.so", "libgcc_s.so", "libc.so"}) {
        if (name.rfind(allowed, 0) == 0) return true;
    }
    return false;
}

struct Library {
    const char* path;
    const char* factory;
    const char* controlId;
    const char* otherId; // the other library's control, which this one must not make
    const char* className;
    int count;
};

// A table of the two libraries: a fault in either (a missing export, an extra
// dependency, the wrong identifier or item count) shows under its name.
const Library kLibraries[] = {
    {FILLPICK_PATH, "FillpickCreateControl", "Fillpick.HatchPattern", "Linepick.LineStyles",
     "vt::controls::HatchPattern", 6},
    {LINEPICK_PATH, "LinepickCreateControl", "Linepick.LineStyles", "Fillpick.HatchPattern",
     "vt::controls::LineStyles", 5},
};

} // namespace

TEST(PickerLibraries, LoadByNameAndWorkThroughProperties) {
    for (const Library& lib : kLibraries) {
        SCOPED_TRACE(lib.path);
        void* handle = dlopen(lib.path, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();

        const std::vector<std::string> needed = neededBy(handle);
        EXPECT_FALSE(needed.empty());
        for (const std::string& name : needed)
            EXPECT_TRUE(qtOrRuntime(name)) << name;

        auto create = reinterpret_cast<CreateControl>(dlsym(handle, lib.factory));
        ASSERT_NE(create, nullptr) << dlerror();
        EXPECT_EQ(create(lib.otherId, nullptr), nullptr);
        EXPECT_EQ(create(nullptr, nullptr), nullptr);

        QWidget* control = create(lib.controlId, nullptr);
        ASSERT_NE(control, nullptr);
        EXPECT_STREQ(control->metaObject()->className(), lib.className);
        EXPECT_EQ(control->property("Prompt").toString(), QStringLiteral("[text]"));
        EXPECT_EQ(control->property("SelectedIndex").toInt(), -1);
        EXPECT_TRUE(control->setProperty("SelectedIndex", 3));
        EXPECT_EQ(control->property("SelectedIndex").toInt(), 3);
        control->setProperty("SelectedIndex", lib.count);
        EXPECT_EQ(control->property("SelectedIndex").toInt(), 3);
        control->setProperty("SelectedIndex", lib.count - 1);
        EXPECT_EQ(control->property("SelectedIndex").toInt(), lib.count - 1);

        QFont font = control->property("Font").value<QFont>();
        font.setPointSizeF(8.25);
        EXPECT_TRUE(control->setProperty("Font", font));
        EXPECT_EQ(control->property("LabelFont").value<QFont>(), font);

        // Released with its container, as a dialog releases it when it closes.
        delete control;
        EXPECT_EQ(dlclose(handle), 0);
    }
}
