/*
 * Builds the brain that matches a computer player's kind and ties it to its player; the turn
 * engine is not set here.
 */
#include "AI/BrainFactory.h"

#include "AI/EasyBrain.h"
#include "AI/MediumBrain.h"
#include "AI/SmartBrain.h"
#include "Base/GameInstance.h"

std::unique_ptr<Brain> BrainFactory::Make(int32_t kind, Player_AI& player)
{
    std::unique_ptr<Brain> brain;
    switch (kind) {
    case GameInstance::kindSmartComputer:
        brain = std::make_unique<SmartBrain>();
        break;
    case GameInstance::kindMediumComputer:
        brain = std::make_unique<MediumBrain>();
        break;
    case GameInstance::kindEasyComputer:
        brain = std::make_unique<EasyBrain>();
        break;
    default:
        // Leaves before SetPlayer, which would otherwise be called through a null pointer.
        return nullptr;
    }
    brain->SetPlayer(&player);
    return brain;
}
