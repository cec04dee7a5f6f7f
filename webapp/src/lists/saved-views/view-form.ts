/**
 * The form of the save-view dialog: what it starts from (a new view of the
 * page being shown, or an existing view), the name check it shows in place,
 * and what it sends.
 */
import { captureViewParams } from "./view-params";
import { savedViewInputSchema, type SavedView, type SavedViewInput } from "./saved-view";
import type { DisplayOptionsStore } from "../display-options";

export interface ViewDraft {
  name: string;
  route: string;
  params: Record<string, unknown>;
  pinned: boolean;
  isShared: boolean;
}

/** A new view of the page at `path`, with its display state and the address bar's parameters. */
export function draftForPage(
  path: string,
  query: URLSearchParams,
  display?: DisplayOptionsStore,
): ViewDraft {
  return {
    name: "",
    route: path,
    params: captureViewParams(path, query, display),
    pinned: false,
    isShared: false,
  };
}

/** An existing view, to rename, pin or share; its page stays as it was saved. */
export function draftForView(view: SavedView): ViewDraft {
  return {
    name: view.name,
    route: view.route,
    params: { ...(view.params ?? {}) },
    pinned: view.pinned,
    isShared: view.isShared,
  };
}

/** The code of a name the service would refuse ("ERR_NAME_REQUIRED", "ERR_NAME_TOO_LONG"), else null. */
export function nameErrorCode(name: string): string | null {
  const result = savedViewInputSchema.shape.name.safeParse(name);
  return result.success ? null : (result.error.issues[0]?.message ?? "ERR_NAME_REQUIRED");
}

export function viewInput(draft: ViewDraft): SavedViewInput {
  return {
    name: draft.name.trim(),
    route: draft.route,
    params: draft.params,
    pinned: draft.pinned,
    isShared: draft.isShared,
  };
}
