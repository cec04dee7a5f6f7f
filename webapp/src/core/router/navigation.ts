/**
 * Where the user is and how they move: the current address (held in the
 * fragment, "/#/customers"), navigation by the client, and the navigation store
 * with its history and the contextual actions of narrow screens.
 */
import { get, writable, type Readable } from "svelte/store";

export interface Location {
  /** The path of the fragment, or of the page address when there is no fragment. */
  path: string;
  query: URLSearchParams;
  /** Grows with every navigation, so that navigating to the same path again reloads the screen. */
  visit: number;
}

export interface PopoverItem {
  label: string;
  icon?: unknown;
  onClick: () => void | Promise<void>;
}

export interface ContextualAction {
  id: string;
  icon?: unknown;
  /** Two letters shown instead of an icon. */
  initials?: string;
  tooltip?: string;
  variant?: "primary" | "negative";
  active?: boolean;
  onClick?: () => void | Promise<void>;
  popoverItems?: PopoverItem[];
}

export interface NavigationState {
  mode: "default" | "contextual";
  actions: ContextualAction[];
  history: string[];
}

export const HISTORY_LIMIT = 50;
export const URL_CHANGE_EVENT = "urlchange";

/** Splits "#/customers?page=2" into its path and query; the page address's query comes first. */
export function readLocation(address: { hash: string; pathname: string; search: string }): {
  path: string;
  query: URLSearchParams;
} {
  const query = new URLSearchParams(address.search);
  const fragment = address.hash.replace(/^#/, "");
  if (fragment === "") return { path: address.pathname || "/", query };
  const mark = fragment.indexOf("?");
  const path = mark === -1 ? fragment : fragment.slice(0, mark);
  if (mark !== -1) {
    for (const [name, value] of new URLSearchParams(fragment.slice(mark + 1)))
      query.set(name, value);
  }
  return { path: path === "" ? "/" : path, query };
}

/** The history with one more path: no repeat of the last one, the oldest dropped past the limit. */
export function withVisited(history: readonly string[], path: string): string[] {
  if (history[history.length - 1] === path) return [...history];
  return [...history, path].slice(-HISTORY_LIMIT);
}

export interface Navigation {
  location: Readable<Location>;
  /** `$navigation`: mode, contextual actions and history. */
  navigation: Readable<NavigationState>;
  navigate(path: string, options?: { replace?: boolean }): void;
  setContextual(actions: ContextualAction[]): void;
  reset(): void;
  goBack(): void;
  /** Stops listening to the window (tests). */
  destroy(): void;
}

export function createNavigation(win: Window = window): Navigation {
  let visit = 0;
  const current = () => ({ ...readLocation(win.location), visit });
  const location = writable<Location>(current());
  const navigation = writable<NavigationState>({
    mode: "default",
    actions: [],
    history: [get(location).path],
  });

  function visited(path: string): void {
    navigation.update((state) => ({ ...state, history: withVisited(state.history, path) }));
  }

  /** A change of address made outside the client: a link, the address bar, back or forward. */
  function onAddressChange(): void {
    const next = readLocation(win.location);
    const shown = get(location);
    if (next.path === shown.path && next.query.toString() === shown.query.toString()) return;
    visit += 1;
    location.set(current());
    visited(next.path);
  }

  function navigate(path: string, { replace = false }: { replace?: boolean } = {}): void {
    const url = `${win.location.pathname}${win.location.search}#${path}`;
    visit += 1;
    if (replace) {
      win.history.replaceState(win.history.state, "", url);
      location.set(current());
      return;
    }
    win.history.pushState(null, "", url);
    location.set(current());
    visited(get(location).path);
    win.dispatchEvent(new Event(URL_CHANGE_EVENT));
  }

  win.addEventListener("hashchange", onAddressChange);
  win.addEventListener("popstate", onAddressChange);

  return {
    location: { subscribe: location.subscribe },
    navigation: { subscribe: navigation.subscribe },
    navigate,
    setContextual: (actions) =>
      navigation.update((state) => ({ ...state, mode: "contextual", actions })),
    reset: () => navigation.update((state) => ({ ...state, mode: "default", actions: [] })),
    goBack: () => {
      const { history } = get(navigation);
      if (history.length <= 1) {
        navigate("/");
        return;
      }
      const previous = history[history.length - 2] ?? "/";
      navigation.update((state) => ({ ...state, history: state.history.slice(0, -2) }));
      navigate(previous);
    },
    destroy: () => {
      win.removeEventListener("hashchange", onAddressChange);
      win.removeEventListener("popstate", onAddressChange);
    },
  };
}

/** The page's navigation. */
const pageNavigation = createNavigation();
export const { location, navigation, navigate, setContextual, reset, goBack } = pageNavigation;
