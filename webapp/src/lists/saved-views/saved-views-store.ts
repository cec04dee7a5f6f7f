/**
 * The saved views of the user (`viewsStore`): loaded when the menu is shown,
 * changed through the service and kept in step with its answers. Every outcome
 * is told to the user by a notification.
 */
import { derived, writable, type Readable } from "svelte/store";
import { isBoltwiseError } from "../../core/errors/boltwise-error";
import { errorMessage, translatedOrSelf } from "../../core/errors/error-message";
import { textField } from "../../core/errors/error-fields";
import { translate } from "../../core/i18n/i18n";
import { toast } from "../../core/notifications/notifications";
import type { SavedView, SavedViewInput } from "./saved-view";
import * as service from "./saved-views-service";

export interface ViewsState {
  views: SavedView[];
  loading: boolean;
  error: string | null;
}

export interface ViewsStore extends Readable<ViewsState> {
  pinnedViews: Readable<SavedView[]>;
  unpinnedViews: Readable<SavedView[]>;
  /** Pinned views first. */
  orderedViews: Readable<SavedView[]>;
  load(): Promise<void>;
  /** Creates the view, or updates `existing`; the saved view, or null after a failure. */
  save(input: SavedViewInput, existing?: SavedView): Promise<SavedView | null>;
  setPinned(view: SavedView, pinned: boolean): Promise<void>;
  /** Asks first; false when the user declined or the deletion failed. */
  remove(view: SavedView, confirm?: (question: string) => boolean): Promise<boolean>;
}

/** What the user is told: the failed check, the error's own message, else the text of `fallbackKey`. */
function failed(fallbackKey: string, error?: unknown): void {
  const firstCheck =
    isBoltwiseError(error) && Array.isArray(error.details)
      ? textField(error.details[0], "message")
      : undefined;
  const message = firstCheck
    ? translatedOrSelf(firstCheck)
    : textField(error, "message")
      ? errorMessage(error)
      : translate(fallbackKey);
  toast({ type: "error", title: translate("error.title"), message });
}

function replaced(views: SavedView[], view: SavedView): SavedView[] {
  return views.some(({ uuid }) => uuid === view.uuid)
    ? views.map((existing) => (existing.uuid === view.uuid ? view : existing))
    : [...views, view];
}

export function createViewsStore(): ViewsStore {
  const store = writable<ViewsState>({ views: [], loading: false, error: null });
  const pinnedViews = derived(store, ({ views }) => views.filter(({ pinned }) => pinned));
  const unpinnedViews = derived(store, ({ views }) => views.filter(({ pinned }) => !pinned));

  return {
    subscribe: store.subscribe,
    pinnedViews,
    unpinnedViews,
    orderedViews: derived([pinnedViews, unpinnedViews], ([pinned, others]) => [
      ...pinned,
      ...others,
    ]),

    async load() {
      store.update((state) => ({ ...state, loading: true, error: null }));
      try {
        const views = await service.listViews();
        store.set({ views, loading: false, error: null });
      } catch (error) {
        store.update((state) => ({ ...state, loading: false, error: errorMessage(error) }));
      }
    },

    async save(input, existing) {
      try {
        const view = existing
          ? await service.updateView(existing.uuid, input)
          : await service.createView(input);
        store.update((state) => ({ ...state, views: replaced(state.views, view) }));
        toast({
          type: "success",
          message: translate(existing ? "views.updated" : "views.created", { name: view.name }),
        });
        return view;
      } catch (error) {
        failed(existing ? "views.error.update" : "views.error.create", error);
        return null;
      }
    },

    async setPinned(view, pinned) {
      try {
        const saved = await service.pinView(view.uuid, pinned);
        store.update((state) => ({ ...state, views: replaced(state.views, saved) }));
      } catch {
        failed("views.error.pin");
      }
    },

    async remove(view, confirm = (question) => window.confirm(question)) {
      if (!confirm(translate("views.confirm.delete"))) return false;
      try {
        await service.deleteView(view.uuid);
      } catch {
        failed("views.error.delete");
        return false;
      }
      store.update((state) => ({
        ...state,
        views: state.views.filter(({ uuid }) => uuid !== view.uuid),
      }));
      toast({ type: "success", message: translate("views.deleted", { name: view.name }) });
      return true;
    },
  };
}

export const viewsStore = createViewsStore();
