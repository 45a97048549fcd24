// vehicleSelection: the bus showroom. Next and previous browse the buses (wrapping; "vehicle" follows the
// shown bus), the chase camera glides to the shown one, four stat bars fill toward its values, a lock
// overlay with the price and a buy button marks a bus not owned yet, and play takes an owned bus into the
// next scene. Bus 0 is always owned; buying spends the saved cash.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/value.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "packages/splines/chase_camera.h"

class SoundManager;

class vehicleSelection : public engine::Component {
    BUSLINE_COMPONENT(vehicleSelection)
public:
    engine::ObjectRef vehiclelock;                  ///< lock overlay: shown exactly while the bus is not owned
    engine::ObjectRef lockedDialoge;                ///< tells the player the bus is locked
    engine::ObjectRef vehicle;                      ///< parent of the bus objects, in bus order
    engine::Handle<engine::ui::Text> cashtext;      ///< the saved cash
    engine::Handle<engine::ui::Text> vehicleprice;  ///< the shown bus's price
    engine::ObjectRef Buybtn;                       ///< buy button, shown with the lock overlay
    int vehiclecount = 0;                           ///< number of the shown bus (set by the screen)
    std::vector<int> vehicleprices;                 ///< price per bus, cash
    engine::Handle<SoundManager> sound;             ///< click sounds
    engine::ObjectRef cashWaringDialoge;            ///< the not-enough-cash dialog
    engine::ObjectRef ConratulationDialoge;         ///< the purchase dialog
    engine::Handle<engine::ui::Text> ConratulationDialoge_text;  ///< label inside the purchase dialog
    engine::Handle<engine::ui::Image> SpeedBar;
    engine::Handle<engine::ui::Image> engineBar;
    engine::Handle<engine::ui::Image> SteerBar;
    engine::Handle<engine::ui::Image> Powerbar;
    std::vector<float> SpeedBarValue;                     ///< per bus, 0..1
    std::vector<float> EngineBarValue;                    ///< per bus, 0..1
    std::vector<float> SteerBarValue;                     ///< per bus, 0..1
    std::vector<float> PowerBarValue;                     ///< per bus, 0..1
    engine::ObjectRef rewardedVideoBtn;                   ///< hidden when the screen opens
    engine::Handle<splines::ChaseCamera> showroomCamera;  ///< glides to the shown bus

    void awake() override;
    void update() override;
    void validate(engine::SceneCheck& check) const override;

    /// Writes the saved cash into the cash label.
    void setcash();
    /// Lock overlay, buy button and price for the shown bus.
    void SetLock();
    /// Restarts the four stat bars from 0 toward bus `vehicleno`'s values.
    void SetProperties(int vehicleno);
    /// All four bars to 0.
    void resetBars();
    void SpeedBarfill(int vehicleno);
    void EngineBarFill(int vehicleno);
    void SteerBarFill(int vehicleno);
    void PowerBarFill(int vehicleno);
    /// Click, press look; the next bus (after the last: the first).
    void NextVehicle(engine::Object* button);
    /// Click, press look; the previous bus (before the first: the last).
    void PrevVehicle(engine::Object* button);
    /// Click; buys the shown bus when the cash covers its price, else the cash warning.
    void BuyBtn(engine::Object* button);
    /// Click, press look; the next scene for an owned bus, else the locked dialog.
    void Play(engine::Object* button);
    /// Shows the locked dialog.
    void Locked();
    /// Click; the locked dialog hides.
    void lockedOKBtn(engine::Object* button);
    /// Click, press look; the scene one build index back.
    void Back(engine::Object* button);
    /// Click; the cash warning hides.
    void CashWarningBack();
    /// Click; the purchase dialog hides.
    void Congrats_Ok();
    /// Release look.
    void ButtonReleased(engine::Object* button);

private:
    /// Shows bus `vehiclecount + step` (wrapping) and points the camera at it.
    void browse(int step);
    /// One stat bar rising by 0.02 a frame until it passes the bus's value.
    engine::Routine barFill(engine::Handle<engine::ui::Image> bar, const char* field,
                            const std::vector<float> vehicleSelection::*values, int vehicleno);
    /// The designer value of a per-bus table, or nullptr (reported) when the table has no entry for the bus.
    template <class V>
    const V* entry(const std::vector<V>& table, const char* field, int vehicleno) const;
};
