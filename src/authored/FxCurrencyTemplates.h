#pragma once

// The flying-gem effect's templates: "Prefabs/FX/Currency/FX Currency" and its icon
// "Prefabs/FX/Currency/Gem".
struct FxCurrencyTemplates {
    static constexpr const char* kGemPath = "Prefabs/FX/Currency/Gem";
    static void Register();
};
