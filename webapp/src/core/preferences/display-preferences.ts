/**
 * The user's display preferences on this device ("userPreferences" in local
 * storage). The defaults apply only when nothing is stored; a stored object is
 * used as it is, and every change writes the whole object back.
 */
import { get, writable, type Readable } from "svelte/store";
import { applyTheme, DARK_SCHEME_QUERY, type Theme } from "./theme";

export const DISPLAY_PREFERENCES_KEY = "userPreferences";

export interface DisplayPreferences {
  /** "fr" or "en"; a stored object may carry something else, read through `interfaceLanguage`. */
  language?: string;
  theme?: string;
  sidebar?: string;
  [field: string]: unknown;
}

export const DEFAULT_DISPLAY_PREFERENCES: Readonly<DisplayPreferences> = {
  language: "fr",
  theme: "light",
  sidebar: "expanded",
};

/** The stored preferences; a value that is not a JSON object counts as absent. */
export function readDisplayPreferences(storage: Storage): DisplayPreferences {
  try {
    const stored = storage.getItem(DISPLAY_PREFERENCES_KEY);
    if (stored !== null) {
      const parsed: unknown = JSON.parse(stored);
      if (typeof parsed === "object" && parsed !== null && !Array.isArray(parsed)) {
        return parsed as DisplayPreferences;
      }
    }
  } catch {
    // Unreadable storage or broken JSON: start from the defaults.
  }
  return { ...DEFAULT_DISPLAY_PREFERENCES };
}

export interface DisplayPreferencesStore extends Readable<DisplayPreferences> {
  set(all: DisplayPreferences): void;
  update(change: Partial<DisplayPreferences>): void;
  setLanguage(language: string): void;
  setTheme(theme: Theme): void;
  /** Stops following the system's colour scheme. */
  destroy(): void;
}

export interface DisplayPreferencesDeps {
  storage?: () => Storage;
  applyTheme?: (theme: string | undefined) => void;
  matchMedia?: ((query: string) => MediaQueryList) | undefined;
}

export function createDisplayPreferences({
  storage = () => window.localStorage,
  applyTheme: apply = (theme) => applyTheme(theme),
  matchMedia = typeof window.matchMedia === "function"
    ? (query) => window.matchMedia(query)
    : undefined,
}: DisplayPreferencesDeps = {}): DisplayPreferencesStore {
  let initial: DisplayPreferences;
  try {
    initial = readDisplayPreferences(storage());
  } catch {
    initial = { ...DEFAULT_DISPLAY_PREFERENCES };
  }
  const store = writable<DisplayPreferences>(initial);
  apply(initial.theme);

  function save(next: DisplayPreferences): void {
    store.set(next);
    try {
      storage().setItem(DISPLAY_PREFERENCES_KEY, JSON.stringify(next));
    } catch {
      // The preference still holds for this page; it just will not survive a reload.
    }
  }

  const systemScheme = matchMedia?.(DARK_SCHEME_QUERY);
  const onSchemeChange = (): void => {
    const { theme } = get(store);
    if (theme === "system") apply(theme);
  };
  systemScheme?.addEventListener?.("change", onSchemeChange);

  return {
    subscribe: store.subscribe,
    set: save,
    update: (change) => save({ ...get(store), ...change }),
    setLanguage: (language) => save({ ...get(store), language }),
    setTheme: (theme) => {
      save({ ...get(store), theme });
      apply(theme);
    },
    destroy: () => systemScheme?.removeEventListener?.("change", onSchemeChange),
  };
}
