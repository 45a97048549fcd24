// The loading screens that fill their bar in random steps for about a second and then open their scene by
// name in the background: LoadGame ("Game"), LoadManager ("Level_Menu"), LoadMenu ("Menu") and LoadSelect
// ("CarSelect"). The bar shows time, not the real load; nothing watches the load once it has begun.
#pragma once
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/ui/image.h"

class TimedFillLoader : public engine::Component {
public:
    void awake() override;
    void validate(engine::SceneCheck& check) const override;

    /// The scene this loading screen opens.
    virtual std::string_view targetScene() const = 0;

protected:
    engine::Handle<engine::ui::Image> _loadingImage;  ///< the progress bar: its fill shows the progress, 0..1

    template <class T>
    static void describeLoader(engine::TypeBuilder<T>& t) {
        t.template field<engine::Handle<engine::ui::Image>>("_loadingImage", &TimedFillLoader::_loadingImage,
                                                            "the progress bar, filled 0..1");
    }

private:
    engine::Routine fill();
};

class LoadGame : public TimedFillLoader {
    BUSLINE_COMPONENT(LoadGame)
public:
    std::string_view targetScene() const override { return "Game"; }
};

class LoadManager : public TimedFillLoader {
    BUSLINE_COMPONENT(LoadManager)
public:
    std::string_view targetScene() const override { return "Level_Menu"; }
};

class LoadMenu : public TimedFillLoader {
    BUSLINE_COMPONENT(LoadMenu)
public:
    std::string_view targetScene() const override { return "Menu"; }
};

class LoadSelect : public TimedFillLoader {
    BUSLINE_COMPONENT(LoadSelect)
public:
    std::string_view targetScene() const override { return "CarSelect"; }
};
