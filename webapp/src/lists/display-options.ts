/**
 * Display options saved per user in local storage ("boltwise_display_preferences"),
 * one entry per page key, and the in-memory display state of each page that
 * saved views read.
 */
import { get, writable, type Readable } from "svelte/store";
import { z } from "zod";
import { readStored, writeStored } from "./local-storage";
import type { ColumnDefinition, ListFilter, PageKey, SortConfig } from "./types";

export const DISPLAY_PREFERENCES_KEY = "boltwise_display_preferences";

const sortConfigSchema = z.object({ field: z.string().min(1), order: z.enum(["asc", "desc"]) });

const columnSchema = z.looseObject({
  key: z.string(),
  labelKey: z.string(),
  defaultVisible: z.boolean(),
  sortable: z.boolean(),
});

/** Saved options of one page. Unreadable parts of an entry are dropped, not the whole entry. */
const savedOptionsSchema = z.object({
  sortConfig: sortConfigSchema.nullish().catch(undefined),
  visibleColumns: z.array(z.string()).optional().catch(undefined),
  visibleProperties: z.array(z.string()).optional().catch(undefined),
  columnOrder: z.array(columnSchema).optional().catch(undefined),
  showArchived: z.boolean().optional().catch(undefined),
  groupBy: z.string().optional().catch(undefined),
  collapsedGroups: z.array(z.string()).optional().catch(undefined),
});

export type SavedDisplayOptions = {
  sortConfig?: SortConfig | null;
  visibleColumns?: string[];
  visibleProperties?: string[];
  columnOrder?: ColumnDefinition[];
  showArchived?: boolean;
  groupBy?: string;
  collapsedGroups?: string[];
};

type SavedByPage = Partial<Record<string, SavedDisplayOptions>>;

const savedByPageSchema = z.record(z.string(), z.unknown()).transform((pages) => {
  const readable: SavedByPage = {};
  for (const [page, options] of Object.entries(pages)) {
    const parsed = savedOptionsSchema.safeParse(options);
    if (parsed.success) readable[page] = parsed.data as SavedDisplayOptions;
  }
  return readable;
});

/** What a page shows right now, filters included. */
export interface DisplayState {
  sortConfig: SortConfig | null;
  visibleColumns: string[];
  columnOrder: ColumnDefinition[];
  showArchived: boolean;
  groupBy: string;
  collapsedGroups: string[];
  filters: Record<string, ListFilter["value"]>;
}

export interface DisplayOptionsStore extends Readable<SavedByPage> {
  load(pageKey: PageKey): SavedDisplayOptions | undefined;
  save(pageKey: PageKey, options: SavedDisplayOptions): void;
  reset(pageKey: PageKey): void;
  /** Records what the page shows now, for saved views. */
  syncCurrent(pageKey: PageKey, state: DisplayState): void;
  /** The current display state of every page that has one. */
  current: Readable<Partial<Record<PageKey, DisplayState>>>;
}

export function createDisplayOptionsStore(
  storageKey = DISPLAY_PREFERENCES_KEY,
): DisplayOptionsStore {
  const saved = writable<SavedByPage>(readStored(storageKey, savedByPageSchema) ?? {});
  const current = writable<Partial<Record<PageKey, DisplayState>>>({});
  let first = true;
  saved.subscribe((pages) => {
    if (first) {
      first = false;
      return;
    }
    writeStored(storageKey, pages);
  });

  return {
    subscribe: saved.subscribe,
    load: (pageKey) => get(saved)[pageKey],
    save: (pageKey, options) => saved.update((pages) => ({ ...pages, [pageKey]: options })),
    reset: (pageKey) =>
      saved.update((pages) => {
        const { [pageKey]: _removed, ...others } = pages;
        return others;
      }),
    syncCurrent: (pageKey, state) => current.update((pages) => ({ ...pages, [pageKey]: state })),
    current: { subscribe: current.subscribe },
  };
}

/** The display options of this application. */
export const displayOptions = createDisplayOptionsStore();
