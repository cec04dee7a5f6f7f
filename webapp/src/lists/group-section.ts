/**
 * One group of a grouped list: its count is read at once (one row), its rows
 * only the first time it is opened. Each group pages on its own. Answers that
 * arrive after a newer request of the same kind are dropped.
 */
import { get, writable, type Readable } from "svelte/store";
import type { ListEnvelope, ListQuery } from "../core/api/list-query";
import { withFilter, withoutField } from "./filters";
import type { FilterList, ListFilter, SortConfig } from "./types";

export interface ListGroup {
  key: string;
  label: string;
  color?: string;
  /** The filter that selects the group's rows. */
  filter: ListFilter;
}

export type PageFetcher<Row> = (query: ListQuery) => Promise<ListEnvelope<Row>>;

export interface GroupState<Row> {
  /** null until counted, or when counting failed. */
  count: number | null;
  counting: boolean;
  /** True once rows were asked for (and until the filters change while closed). */
  loaded: boolean;
  loading: boolean;
  rows: Row[];
  page: number;
  totalPages: number;
}

export interface GroupSectionOptions<Row> {
  fetchPage: PageFetcher<Row>;
  filters: () => FilterList;
  sort: () => SortConfig | null;
  pageSize: number;
}

/** The list's filters without any on the group's field, plus the group's own. */
export function groupFilters(filters: FilterList, group: ListGroup): ListFilter[] {
  return withFilter(withoutField(filters, group.filter.field), group.filter);
}

export class GroupSection<Row> {
  readonly state: Readable<GroupState<Row>>;
  private readonly store = writable<GroupState<Row>>({
    count: null,
    counting: false,
    loaded: false,
    loading: false,
    rows: [],
    page: 1,
    totalPages: 0,
  });
  private isOpen = false;
  private countRequest = 0;
  private rowsRequest = 0;

  constructor(
    readonly group: ListGroup,
    private readonly options: GroupSectionOptions<Row>,
  ) {
    this.state = { subscribe: this.store.subscribe };
  }

  private query(page: number, limit: number): ListQuery {
    const sort = this.options.sort();
    return {
      filters: groupFilters(this.options.filters(), this.group),
      page,
      limit,
      ...(sort ? { sort: sort.field, order: sort.order } : {}),
    };
  }

  async count(): Promise<void> {
    const request = ++this.countRequest;
    this.store.update((state) => ({ ...state, counting: true }));
    let count: number | null = null;
    try {
      count = (await this.options.fetchPage(this.query(1, 1))).total;
    } catch {
      // The count stays unknown; the group still opens.
    }
    if (request !== this.countRequest) return;
    this.store.update((state) => ({ ...state, count, counting: false }));
  }

  /** Reads the rows the first time the group is opened. */
  async open(): Promise<void> {
    this.isOpen = true;
    if (!get(this.store).loaded) await this.loadPage(1);
  }

  close(): void {
    this.isOpen = false;
  }

  async goToPage(page: number): Promise<void> {
    await this.loadPage(page);
  }

  /** Reads the current page again. */
  async refresh(): Promise<void> {
    await this.loadPage(get(this.store).page);
  }

  /** An open group reloads its first page; a closed one forgets its rows and recounts. */
  async filtersChanged(): Promise<void> {
    if (this.isOpen && get(this.store).loaded) {
      await this.loadPage(1);
      return;
    }
    this.rowsRequest++;
    this.store.update((state) => ({ ...state, loaded: false, loading: false, rows: [], page: 1 }));
    await this.count();
  }

  async sortChanged(): Promise<void> {
    if (this.isOpen && get(this.store).loaded) await this.refresh();
  }

  private async loadPage(page: number): Promise<void> {
    const request = ++this.rowsRequest;
    this.store.update((state) => ({ ...state, loaded: true, loading: true, page }));
    let answer: ListEnvelope<Row> | null = null;
    try {
      answer = await this.options.fetchPage(this.query(page, this.options.pageSize));
    } catch {
      // A failed read shows an empty group.
    }
    if (request !== this.rowsRequest) return;
    this.store.update((state) => ({
      ...state,
      loading: false,
      rows: answer?.items ?? [],
      count: answer ? answer.total : state.count,
      totalPages: answer?.totalPages ?? 0,
    }));
  }
}
