import { get } from "svelte/store";
import { describe, expect, it, vi } from "vitest";
import { defaultAccountPreferences, overlayPreferences } from "./account-preferences";
import {
  createDisplayPreferences,
  DEFAULT_DISPLAY_PREFERENCES,
  DISPLAY_PREFERENCES_KEY,
} from "./display-preferences";
import { applyTheme, isDarkTheme, nextTheme, themeLabel } from "./theme";

function memoryStorage(initial?: string): Storage {
  const storage = window.localStorage;
  storage.clear();
  if (initial !== undefined) storage.setItem(DISPLAY_PREFERENCES_KEY, initial);
  return storage;
}

/** A stand-in for the system's colour-scheme query that the test can flip. */
function systemScheme(dark: boolean) {
  const listeners = new Set<() => void>();
  const query = {
    get matches() {
      return dark;
    },
    addEventListener: (_: string, listener: () => void) => listeners.add(listener),
    removeEventListener: (_: string, listener: () => void) => listeners.delete(listener),
  } as unknown as MediaQueryList;
  return {
    matchMedia: () => query,
    flip() {
      dark = !dark;
      for (const listener of listeners) listener();
    },
  };
}

describe("display preferences", () => {
  it.each([
    ["nothing stored", undefined, DEFAULT_DISPLAY_PREFERENCES],
    ["broken JSON", "{not json", DEFAULT_DISPLAY_PREFERENCES],
    ["a JSON text that is no object", '"dark"', DEFAULT_DISPLAY_PREFERENCES],
    ["an object, used as it is", '{"theme":"dark"}', { theme: "dark" }],
  ])("start from %s", (_, stored, expected) => {
    const storage = memoryStorage(stored);
    const apply = vi.fn();
    const prefs = createDisplayPreferences({
      storage: () => storage,
      applyTheme: apply,
      matchMedia: undefined,
    });
    expect(get(prefs)).toEqual(expected);
    expect(apply).toHaveBeenCalledWith((expected as { theme?: string }).theme);
  });

  it("writes the whole object back on every change and applies a new theme", () => {
    const storage = memoryStorage('{"language":"en","theme":"light","sidebar":"expanded"}');
    const apply = vi.fn();
    const prefs = createDisplayPreferences({
      storage: () => storage,
      applyTheme: apply,
      matchMedia: undefined,
    });

    prefs.setTheme("dark");
    prefs.setLanguage("fr");

    expect(JSON.parse(storage.getItem(DISPLAY_PREFERENCES_KEY) ?? "")).toEqual({
      language: "fr",
      theme: "dark",
      sidebar: "expanded",
    });
    expect(apply).toHaveBeenLastCalledWith("dark");
  });

  it("re-applies the theme when the system scheme changes, only while it follows the system", () => {
    const storage = memoryStorage('{"theme":"system"}');
    const apply = vi.fn();
    const scheme = systemScheme(false);
    const prefs = createDisplayPreferences({
      storage: () => storage,
      applyTheme: apply,
      matchMedia: scheme.matchMedia,
    });
    apply.mockClear();

    scheme.flip();
    expect(apply).toHaveBeenCalledTimes(1);
    prefs.setTheme("light");
    apply.mockClear();
    scheme.flip();
    expect(apply).not.toHaveBeenCalled();
    prefs.destroy();
  });
});

describe("theme", () => {
  it.each([
    ["light", false, false],
    ["light", true, false],
    ["dark", false, true],
    ["system", true, true],
    ["system", false, false],
    ["purple", true, false],
    [undefined, true, false],
  ] as const)("%s on a dark system (%s) is dark: %s", (theme, systemDark, dark) => {
    expect(isDarkTheme(theme, systemDark)).toBe(dark);
  });

  it.each([
    ["light", "dark", "Clair"],
    ["dark", "system", "Sombre"],
    ["system", "light", "Système"],
    ["unknown", "light", "Clair"],
  ])("the button on %s moves to %s and reads %s", (theme, next, label) => {
    expect(nextTheme(theme)).toBe(next);
    expect(themeLabel(theme)).toBe(label);
  });

  it("marks the root and the theme colour", () => {
    const meta = document.createElement("meta");
    meta.name = "theme-color";
    document.head.append(meta);
    const android = { setLightStatusBar: vi.fn() };
    Object.assign(window, { Android: android });

    applyTheme("dark");
    expect(document.documentElement.getAttribute("data-theme")).toBe("dark");
    expect(document.documentElement.classList.contains("dark")).toBe(true);
    expect(document.documentElement.style.colorScheme).toBe("dark");
    expect(meta.content).toBe("#080808");
    expect(android.setLightStatusBar).toHaveBeenLastCalledWith(false);

    applyTheme("light");
    expect(document.documentElement.classList.contains("dark")).toBe(false);
    expect(meta.content).toBe("#fcfcfc");
    expect(android.setLightStatusBar).toHaveBeenLastCalledWith(true);
    meta.remove();
    delete (window as { Android?: unknown }).Android;
  });
});

describe("account preferences", () => {
  it("overlays the answer on the defaults, the date and time field by field", () => {
    const merged = overlayPreferences(defaultAccountPreferences(), {
      currency: "EUR",
      dateTime: { timezone: "Europe/Paris" },
    });
    expect(merged).toMatchObject({
      currency: "EUR",
      language: "fr-CA",
      invoiceStartNumber: 1,
      dateTime: { dateFormat: "MM/DD/YYYY", timeFormat: "HH:mm", timezone: "Europe/Paris" },
    });
  });

  it("keeps what it has when the answer is no object", () => {
    const base = defaultAccountPreferences();
    expect(overlayPreferences(base, null)).toBe(base);
  });
});
