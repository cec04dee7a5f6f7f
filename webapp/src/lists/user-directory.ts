/**
 * The user directory (`userDataStore`): the workspace's members, read once on
 * demand, for showing names where records only carry a user's uuid.
 */
import { get, writable, type Readable } from "svelte/store";
import { api } from "../core/api/request";
import type { ListEnvelope } from "../core/api/list-query";
import { UserObj, type UserRecord } from "../records/objects/user-obj";

export const USER_NOT_FOUND = "User not found";

export interface UserDirectoryState {
  users: UserObj[];
}

export interface UserDirectory extends Readable<UserDirectoryState> {
  /** GET "/users"; a failure leaves the directory as it was and is passed on. */
  load(): Promise<void>;
  /** Loads once; later calls share the first load. */
  ensureLoaded(): Promise<void>;
  /** Full name, else username, else e-mail, else "User not found". */
  fullName(uuid: string): string;
}

export function createUserDirectory(): UserDirectory {
  const store = writable<UserDirectoryState>({ users: [] });
  let loading: Promise<void> | null = null;

  async function load(): Promise<void> {
    const { data } = await api.get<ListEnvelope<UserRecord>>("/users");
    const items = Array.isArray(data?.items) ? data.items : [];
    store.set({ users: items.map((user) => new UserObj(user)) });
  }

  return {
    subscribe: store.subscribe,
    load,
    ensureLoaded: () => {
      loading ??= load().catch((error: unknown) => {
        loading = null;
        throw error;
      });
      return loading;
    },
    fullName: (uuid) => {
      const user = get(store).users.find((candidate) => candidate.uuid === uuid);
      return user?.fullname || user?.username || user?.email || USER_NOT_FOUND;
    },
  };
}

export const userDataStore = createUserDirectory();
